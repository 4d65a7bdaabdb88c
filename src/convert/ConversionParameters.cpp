#include "convert/ConversionParameters.h"

namespace quillory {

std::vector<std::string> BsfComboItems()
{
    return {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
}

}  // namespace quillory
