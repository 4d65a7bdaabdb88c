// A file name's bytes that are not UTF-8, shown by the window as \xHH where Qt would show a replacement character.

#include "ui/FileListModel.h"
#include "ui/MessageText.h"
#include "ui/WarningListModel.h"

#include "support/OffscreenApplication.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

std::string Shown(const QAbstractItemModel& model, int column, int role = Qt::DisplayRole)
{
    return model.index(0, column).data(role).toString().toStdString();
}

TEST(MessageText, BytesThatAreNotUtf8AreShownEscapedInMessagesTheWarningsAndTheFileList)
{
    testing::OffscreenApplication();
    EXPECT_EQ(MessageText("Зелёный \"p6\xff\xfe.tif\"\n").toStdString(), "Зелёный \"p6\\xFF\\xFE.tif\"\n");

    WarningListModel warnings;
    warnings.Append("p6\xff\xfe.sep.jpg, page 6: \"p6\xff\xfe.sep.jpg\" is encoded without a mask");
    const std::string warning = "p6\\xFF\\xFE.sep.jpg, page 6: \"p6\\xFF\\xFE.sep.jpg\" is encoded without a mask";
    EXPECT_EQ(Shown(warnings, 0), warning);
    EXPECT_EQ(Shown(warnings, 0, Qt::ToolTipRole), warning);

    FileListModel files;
    files.Append("1. p6\xff\xfe.sep.jpg", "6");
    EXPECT_EQ(Shown(files, 0), "1. p6\\xFF\\xFE.sep.jpg");
    EXPECT_EQ(Shown(files, 1), "6");
}

}  // namespace
}  // namespace quillory
