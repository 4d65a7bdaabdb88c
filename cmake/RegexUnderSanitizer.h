// Included first into every C++ file of a QUILLORY_SANITIZE build: GCC 12 with AddressSanitizer warns
// -Wmaybe-uninitialized inside libstdc++'s <regex> (std::function moved in its NFA), a false positive. Those
// headers are read here, once, with that warning off for their lines alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <functional>
#include <regex>
#pragma GCC diagnostic pop
