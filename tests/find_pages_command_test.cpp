/*
 * Runs the find-pages command over a fake main window, with a lambda in place of the real search.
 * The fixture lists four scans and writes a book file; a test sets the answers, runs the command,
 * then reads the number cells, the row notes, the messages and what the fake progress runner
 * recorded. The lambda writes the book and scans it was asked for back into the fixture, which
 * shows what reached the search. Answers pair with the asked scans by position, so a test that
 * narrows the scans puts the answers it needs first.
 */
#include "window/FindPagesCommand.h"

#include "app/ControlIds.h"
#include "support/FakeMainWindow.h"
#include "window/FileListRows.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quillory {
namespace {

using namespace quillory::ids;

// The runner-up is the next page with a low confidence: Found(7) gives best {7, 30} and second {8,
// 1.2}.
ScanMatch Found(int page, double confidence = 30)
{
    return {MatchKind::Found, {page, confidence}, {page + 1, 1.2}};
}

// A window of four scans named in scan order, each "#" cell holding its name's number, over a matcher whose
// answers the test gives; it records what it was asked.
class FindPagesCommandTest : public ::testing::Test {
protected:
    FindPagesCommandTest()
    {
        // The name is appended without a separator, so programFolder has to end in one.
        book = window.folder.paths.programFolder + "book.djvu";
        // The command refuses a missing book, so the file must exist. The temporary stream closes
        // at the end of this statement, and a bare header start will do because the matcher never
        // opens the book.
        std::ofstream(book) << "AT&TFORM";
        for (const char* name : {"scan0001.jpg", "scan0002.jpg", "scan0003.jpg", "scan0004.jpg"}) {
            // The file list and the rows are filled in step, because row i stands for file i.
            window.state.files.Append({name, "/scans/" + std::string(name)});
            // Characters 4 to 7 of "scan0001.jpg" are "0001", so a cell left alone keeps its
            // leading zeros and differs from a filled one such as "7".
            window.rows.AddRow(name, std::string(name).substr(4, 4));
        }
        // Rows count from zero, so the current one is scan0002.jpg.
        window.rows.current = 1;
        window.controls.SetCheck(IDC_RADIO_ALL, true);
        window.controls.SetText(IDC_EDIT_INPUT_DJVU, book);
    }

    PageMatcher Matcher()
    {
        // The lambda holds this fixture by pointer and so must not outlive it.
        return [this](const MainWindowState&, const std::string& asked, const std::vector<std::string>& scans,
                   const SearchCancelled& cancelled) {
            askedBook = asked;
            askedScans = scans;
            // With 0 polls the answer comes at once; with 5, cancelled() is asked up to five times
            // first. An empty optional tells the command that the search was stopped.
            while (pollsBeforeAnswer-- > 0) {
                if (cancelled())
                    return std::optional<std::vector<ScanMatch>>();
            }
            // Takes one answer for each asked scan from the front of the list, so answers must
            // hold at least as many entries as there are scans.
            return std::optional(std::vector<ScanMatch>(answers.begin(), answers.begin() + long(scans.size())));
        };
    }
    void Run() { OnFindPages(window.state, Matcher()); }

    std::vector<std::string> NumberTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& row : window.rows.rows)
            texts.push_back(row.numberText);
        return texts;
    }

    testing::FakeMainWindow window;
    std::string book;
    std::vector<ScanMatch> answers = {Found(7), Found(2), Found(3), Found(4)};
    int pollsBeforeAnswer = 0;
    std::string askedBook;
    std::vector<std::string> askedScans;
};

TEST_F(FindPagesCommandTest, FillsTheFoundPagesAndMarksTheOthersWithTheirReasons)
{
    answers = {Found(7), {MatchKind::NotFound, {3, 2.0}, {8, 1.5}}, {MatchKind::Ambiguous, {14, 34.2}, {15, 34.2}},
        {MatchKind::Unreadable, {}, {}}};
    // The note sits on the scan that will be found, so that the empty note expected below shows a
    // success clearing an old one.
    window.state.pageNotes["/scans/scan0001.jpg"] = "an earlier note";
    Run();

    EXPECT_EQ(askedBook, book);
    EXPECT_EQ(askedScans,
        (std::vector<std::string> {
            "/scans/scan0001.jpg", "/scans/scan0002.jpg", "/scans/scan0003.jpg", "/scans/scan0004.jpg"}));
    EXPECT_EQ(NumberTexts(), (std::vector<std::string> {"7", "0002", "0003", "0004"}));
    // The page and confidence come from the best match, {3, 2.0}; the runner-up {8, 1.5} is not
    // mentioned. The ambiguous text names both.
    const std::string notFound = "not found: the best page, 3, fits with confidence 2.0, below 6.0";
    const std::string ambiguous = "ambiguous: pages 14 and 15 both fit (confidence 34.2 and 34.2)";
    const std::string unreadable = "the image cannot be read";
    EXPECT_EQ(RowLookOf(window.state, 0).note, "");
    EXPECT_EQ(RowLookOf(window.state, 1).note, notFound);
    EXPECT_EQ(RowLookOf(window.state, 2).note, ambiguous);
    EXPECT_EQ(RowLookOf(window.state, 3).note, unreadable);
    EXPECT_EQ(window.runner.view.warnings,
        (std::vector<std::string> {
            "scan0002.jpg: " + notFound, "scan0003.jpg: " + ambiguous, "scan0004.jpg: " + unreadable}));
    EXPECT_EQ(window.runner.setup.caption, "Finding pages");
    EXPECT_EQ(window.runner.setup.total, 4);
    // Searched for as a part, so that other text in the status does not matter.
    EXPECT_NE(window.runner.view.status.find("Pages found: 1 of 4."), std::string::npos) << window.runner.view.status;
    EXPECT_TRUE(window.prompts.messages.empty());
}

TEST_F(FindPagesCommandTest, WithCurrentFileChosenMatchesTheCurrentRowOnly)
{
    window.controls.SetCheck(IDC_RADIO_ALL, false);
    window.controls.SetCheck(IDC_RADIO_CURRENT, true);
    // One answer is enough, as one scan is asked for.
    answers = {Found(12)};
    Run();
    EXPECT_EQ(askedScans, (std::vector<std::string> {"/scans/scan0002.jpg"}));
    EXPECT_EQ(NumberTexts(), (std::vector<std::string> {"0001", "12", "0003", "0004"}));
}

TEST_F(FindPagesCommandTest, CancelLeavesTheListAsItWas)
{
    // The press after poll 2 falls within the five polls, so the matcher returns no answers.
    pollsBeforeAnswer = 5;
    window.runner.pressAfterPoll = 2;
    // This scan would be found if the run finished, which would clear the note; its survival shows
    // that nothing was applied.
    window.state.pageNotes["/scans/scan0003.jpg"] = "an earlier note";
    Run();
    EXPECT_EQ(NumberTexts(), (std::vector<std::string> {"0001", "0002", "0003", "0004"}));
    EXPECT_EQ(RowLookOf(window.state, 2).note, "an earlier note");
    EXPECT_EQ(window.runner.view.status, "Finding the pages was stopped; the list is as it was.");
}

TEST_F(FindPagesCommandTest, WithoutABookSaysSoAndMatchesNothing)
{
    const std::string notDjvu = window.folder.paths.programFolder + "book.pdf";
    // The file is really written, so it is refused for not being a DjVu file and not for being
    // absent.
    std::ofstream(notDjvu) << "%PDF";
    // Four unusable sources share one message: no path, a file of another kind, a missing file and
    // a folder.
    for (const std::string& source : {std::string(), notDjvu, window.folder.paths.programFolder + "missing.djvu",
             window.folder.paths.programFolder}) {
        SCOPED_TRACE(source);
        window.controls.SetText(IDC_EDIT_INPUT_DJVU, source);
        window.prompts.messages.clear();
        Run();
        EXPECT_EQ(window.prompts.messages,
            (std::vector<std::string> {"Find pages looks for each scan's page in the "
                                       "book: choose the book's DjVu file with Source "
                                       "first."}));
        EXPECT_EQ(window.runner.runs, 0);
        EXPECT_TRUE(askedScans.empty());
    }
}

TEST_F(FindPagesCommandTest, ReasonsComeInTheInterfaceLanguage)
{
    // Loaded before the run, whose caption and reasons are taken from these texts.
    ApplyLanguageFile(std::string(QUILLORY_SOURCE_DIR) + "data/languages/russian.ini", window.Texts());
    // With an empty best match there is no page to name, so the reason takes its other wording.
    answers = {{MatchKind::NotFound, {}, {}}, Found(2), Found(3), Found(4)};
    Run();
    EXPECT_EQ(RowLookOf(window.state, 0).note, "не найдена: не подходит ни одна страница с текстом");
    EXPECT_EQ(window.runner.setup.caption, "Поиск страниц");
}

// The option: after a command that changed the list, the rows whose names give no page are matched; nothing
// when it is off, when the list stayed as it was, or without a book (and then no message either).
TEST_F(FindPagesCommandTest, TheOptionMatchesTheAddedScansWithoutPageNumbersOnly)
{
    struct Case {
        const char* name;
        bool option;
        bool book;
        bool changes;
        std::vector<std::string> asked;
    };
    // The "All" button is on throughout, yet in the first case the numbered rows, p0017.jpg and
    // the four scans of the fixture, are not asked for.
    const Case cases[] = {
        {"on", true, true, true, {"/scans/plate.jpg", "/scans/title.jpg"}},
        {"off", false, true, true, {}},
        {"without a book", true, false, true, {}},
        {"list unchanged", true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.state.settings().WriteInt(kSectionGeneral, "CheckFindPages", c.option ? 1 : 0);
        window.controls.SetText(IDC_EDIT_INPUT_DJVU, c.book ? book : "");
        askedScans.clear();
        window.prompts.messages.clear();
        // A copy, from which the list is put back after each case.
        const FileList before = window.state.files;
        FillThenFindPages(
            window.state,
            [&] {
                if (!c.changes)
                    return;
                for (const char* name : {"plate.jpg", "p0017.jpg", "title.jpg"})
                    window.state.files.Append({name, "/scans/" + std::string(name)});
                // The cell "-1" belongs to a name that gives no page; these are the rows to be
                // matched.
                window.rows.AddRow("plate.jpg", "-1");
                window.rows.AddRow("p0017.jpg", "17");
                window.rows.AddRow("title.jpg", "-1");
            },
            Matcher());
        EXPECT_EQ(askedScans, c.asked);
        EXPECT_TRUE(window.prompts.messages.empty());
        // Takes the added files and rows away again, so that each case starts from the same four
        // scans.
        window.state.files = before;
        window.rows.rows.resize(std::size_t(before.Count()));
    }
}

}  // namespace
}  // namespace quillory
