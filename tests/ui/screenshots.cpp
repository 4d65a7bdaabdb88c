// ui_screenshots OUTPUT-FOLDER LANGUAGE: pictures of the window in its states, as OUTPUT-FOLDER/LANGUAGE-SHOT.png.
// LANGUAGE is "english" or the base name of a file in data/languages/. Each shot starts a fresh window on a
// program folder of its own; add a shot by adding a line to kShots.

#include "app/ActionButtons.h"
#include "app/ControlIds.h"
#include "app/PicPaths.h"
#include "convert/ConversionParameters.h"
#include "convert/ConversionRun.h"
#include "convert/RunWarnings.h"
#include "convert/ScanAlignment.h"
#include "convert/SizeReport.h"
#include "convert/ViewPics.h"
#include "djvu/Insertion.h"
#include "djvu/InsertionMessages.h"
#include "djvu/StopAdvice.h"
#include "i18n/FilledText.h"
#include "settings/SettingsStore.h"
#include "ui/CMainDialog.h"
#include "ui/CProgressDialog.h"
#include "window/FindPagesCommand.h"
#include "window/ListCommands.h"

#include "platform/AutoResetEvent.h"
#include "support/RunProgram.h"
#include "support/WindowOnTempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <tuple>

namespace {

using namespace quillory;
using namespace quillory::ids;

// A window on a program folder of its own, in the language of the run, with the real dialogs and prompts.
struct Scene : testing::WindowOnTempFolder {
    explicit Scene(const std::string& language)
        : WindowOnTempFolder(Options(language))
    {
        Settle();
    }
    static testing::WindowOptions Options(const std::string& language)
    {
        testing::WindowOptions options;
        options.realDialogs = true;
        options.realPrompts = true;
        options.language = language;
        options.settings = [](const SettingsStore& settings) {
            settings.WriteString(kSectionGeneral, "EditOutSuffix", "out");
            settings.WriteInt(kSectionGeneral, "SliderBg", 25);
            settings.WriteInt(kSectionGeneral, "CheckMaskWithPages", 1);  // the default the first start writes
        };
        return options;
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    QAbstractButton* Button(int id) { return qobject_cast<QAbstractButton*>(Widget(id)); }

    CProgressDialog runDialog;  // the runs of the shots
};

QImage Grab(QWidget& widget)
{
    Scene::Settle();
    return widget.grab().toImage();
}

// The dialog that `trigger` opens, grabbed once it is up, then closed.
QImage GrabModal(const std::function<void()>& trigger)
{
    QImage image;
    QTimer::singleShot(300, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            image = Grab(*modal);
            modal->close();
        }
    });
    trigger();
    return image;
}

// The dialog that `trigger` opens inside the dialog that `outer` opens, grabbed, then both closed.
QImage GrabNestedModal(const std::function<void()>& outer, const std::function<void(QWidget&)>& trigger)
{
    QImage image;
    QTimer::singleShot(300, [&] {
        QWidget* first = QApplication::activeModalWidget();
        if (first == nullptr)
            return;
        QTimer::singleShot(300, [&, first] {
            QWidget* second = QApplication::activeModalWidget();
            if (second != nullptr && second != first) {
                image = Grab(*second);
                second->close();
            }
            QTimer::singleShot(100, first, &QWidget::close);
        });
        trigger(*first);
    });
    outer();
    return image;
}

QImage EmptyWindow(Scene& scene)
{
    return Grab(*scene.window);
}

QImage FilledList(Scene& scene)
{
    SettingsStore(scene.paths.settingsPath).WriteInt(kSectionGeneral, "CheckRecognizeSTFilenames", 1);
    for (const char* name : {"0003_p003.sep.tif", "0004_p004.sep.tif", "0005_p005.sep.jpg", "0006_p006.sep.tif",
             "0007_the_frontispiece_with_its_long_caption_p007.sep.tif", "0008_p008.sep.tif", "0010_p010.sep.tif"})
        scene.scans.Write(name, "image");
    FillFromFolder(scene.window->State(), scene.scans.path().string());
    scene.window->List().SelectRow(1);
    scene.Button(IDC_RADIO_CURRENT)->click();  // row 2 gets parameters of its own: bold
    scene.window->List().SelectRow(4);
    FollowSelection(scene.window->State());  // as when the user selects the row
    return Grab(*scene.window);
}

// The question before a row is removed: a message box with Qt's own buttons, in the language in use.
QImage AskBeforeRemoving(Scene& scene)
{
    scene.scans.Write("p003.sep.tif", "image");
    FillFromFolder(scene.window->State(), scene.scans.path().string());
    scene.window->List().SelectRow(0);
    return GrabModal([&] { scene.Button(IDC_BUTTON_REMOVE)->click(); });
}

// The browser opens on the remembered folder, deep in the tree: selected, in view, in the path field.
// The question of Convert with the alignment on, for a scan that does not match its page.
QImage AskContinueOrStop(Scene& scene)
{
    MainWindowState& state = scene.window->State();
    EncodeRequest request;
    request.sourcePath = scene.scans.str() + "p017.sep.tif";
    AlignmentReport report;
    report.refused = true;
    report.confidence = "2.1";
    report.threshold = "6.0";
    return GrabModal([&] { state.prompts.AskContinueStop(NoMatchQuestion(state.language, request, "17", report)); });
}

// The one question after a Convert with the alignment on, about every scan that did not match its page.
QImage AskAboutUnmatchedScans(Scene& scene)
{
    MainWindowState& state = scene.window->State();
    std::vector<UnmatchedScan> scans;
    for (const auto& [name, page, confidence] : {std::tuple {"p017.sep.tif", "17", "2.1"},
             {"0042_the_frontispiece_with_its_long_caption_p042.sep.tif", "42", "1.4"},
             {"p101.sep.jpg", "101", "3.0"}}) {
        AlignmentReport report;
        report.refused = true;
        report.confidence = confidence;
        report.threshold = "6.0";
        scans.push_back({scene.scans.str() + name, page, report});
    }
    return GrabModal([&] { state.prompts.AskContinueStop(UnmatchedScansQuestion(state.language, scans)); });
}

// Insert in DjVu over an existing output asks first.
QImage AskBeforeReplacing(Scene& scene)
{
    MainWindowState& state = scene.window->State();
    return GrabModal([&] {
        state.prompts.AskContinueStop(ReplaceOutputQuestion(state.language, "/home/reader/Desktop/flora.out.djvu"));
    });
}

QImage OpenFolderBrowser(Scene& scene)
{
    const std::string deep = scene.scans.str() + "books/flora/scans/colour";
    std::filesystem::create_directories(deep);
    SettingsStore(scene.paths.settingsPath).WriteString(kSectionGeneral, "StartFolderInput", deep);
    return GrabModal([&] { scene.Button(IDC_BUTTON_OPEN_FOLDER)->click(); });
}

// A book of 2000 pages: 2000 subscans listed, the list scrolled to its end, "#" showing four digits whole.
void ListABigBook(Scene& scene)
{
    for (int page = 1; page <= 2000; ++page) {
        char name[32];
        std::snprintf(name, sizeof name, "p%04d.sep.png", page);
        scene.scans.Write(name, "");
    }
    FillFromFolder(scene.window->State(), scene.scans.path().string());
    scene.window->List().SelectRow(1999);
}

QImage BigBookAtFormSize(Scene& scene)
{
    scene.window->resize(scene.window->minimumSize());
    ListABigBook(scene);
    return Grab(*scene.window);
}

QImage BigBookLarger(Scene& scene)
{
    scene.window->resize(scene.window->size() + QSize(360, 300));
    ListABigBook(scene);
    return Grab(*scene.window);
}

// The first start (no size remembered) with 2000 scans of 30-character names: every name and page whole.
QImage FirstStartWithLongNames(Scene& scene)
{
    for (int page = 1; page <= 2000; ++page) {
        char name[40];
        std::snprintf(name, sizeof name, "p%04d_frontispiece_pla.sep.jpg", page);
        scene.scans.Write(name, "");
    }
    FillFromFolder(scene.window->State(), scene.scans.path().string());
    scene.window->List().SelectRow(1989);
    return Grab(*scene.window);
}

// Help where no web browser is set up: where the help page is and what to do.
QImage HelpWithoutABrowser(Scene& scene)
{
    MainWindowState& state = scene.window->State();
    scene.program.Write("help/" + state.language.LocalizedText(texts::HELP_PATHNAME), "<html>");
    scene.shell.helpResult = false;
    return GrabModal([&] { scene.Button(IDC_BUTTON_HELP)->click(); });
}

// The stop of Insert for a page outside the book, as one sentence and what to do in the window.
QImage RangeStop(Scene& scene)
{
    MainWindowState& state = scene.window->State();
    return GrabModal([&] {
        state.prompts.ShowMessage(RangeMessage(state.kept, "p099.sep.jpg", 99, 80) + "\n"
            + RangeAdvice(state.kept, "p099.sep.jpg", true, 80));
    });
}

// View of a listed scan whose pic is not there: the file named and what to do.
QImage PicMissing(Scene& scene)
{
    scene.scans.Write("p012.sep.tif", "image");
    MainWindowState& state = scene.window->State();
    FillFromFolder(state, scene.scans.path().string());
    return GrabModal([&] { ViewPics(state); });
}

QImage OpenNewFolderDialog(Scene& scene)
{
    return GrabNestedModal([&] { scene.Button(IDC_BUTTON_OPEN_FOLDER)->click(); },
        [](QWidget& browser) {
            auto* create = browser.findChild<QAbstractButton*>("IDC_BUTTON_CREATE_FOLDER");
            QMetaObject::invokeMethod(create, &QAbstractButton::click, Qt::QueuedConnection);
        });
}

// The window after a Convert of a filled list: its pics exist, the size report and View and Insert in DjVu are
// enabled, the target and output are chosen.
void ConvertList(Scene& scene)
{
    for (const char* name : {"p003.sep.tif", "p017.sep.tif", "p042.sep.jpg", "p043.sep.jpg", "p101.sep.tif"})
        scene.scans.Write(name, "image");
    MainWindowState& state = scene.window->State();
    FillFromFolder(state, scene.scans.path().string());
    for (const std::string& pic : PicPathsOf(state.paths, state.files.entries()))
        std::ofstream(pic) << std::string(48000, 'p');
    state.controls.SetText(IDC_EDIT_INPUT_DJVU, "/home/reader/books/flora.djvu");
    state.controls.SetText(IDC_EDIT_OUTPUT_DJVU, "/home/reader/Desktop/flora.out.djvu");
    for (int id : {IDC_EDIT_OUTPUT_DJVU, IDC_BUTTON_OUTPUT_DJVU})  // as Source leaves them
        state.controls.Enable(id, true);
    UpdateActionButtons(state);
    state.controls.Enable(IDC_STATIC_SIZE, true);
    UpdateSizeReport(state);
}

QImage ConvertedList(Scene& scene)
{
    ConvertList(scene);
    return Grab(*scene.window);
}

// A Convert of five files in its progress dialog: `shoot` runs on the interface thread once `steps` files are
// done and `warnings` listed (and, with `finished`, the result is shown: `shownResult`, or Convert's success when it
// is empty); then the run ends and OK closes the dialog.
QImage DuringConvert(Scene& scene, int steps, bool finished, const std::function<QImage()>& shoot,
    const std::string& shownResult = {}, const std::vector<std::string>& warnings = {})
{
    constexpr int kFiles = 5;
    ConvertList(scene);
    MainWindowState& state = scene.window->State();
    const std::string result
        = shownResult.empty() ? state.language.LocalizedText(texts::STRING_CONVERSION_SUCCESS) : shownResult;
    auto* button
        = qobject_cast<QAbstractButton*>(scene.runDialog.Controls().Widget(CProgressDialog::IDC_BUTTON_PROGRESS));
    AutoResetEvent shot;
    QImage image;
    QTimer::singleShot(500, [&] {
        image = shoot();
        shot.Signal();
    });
    scene.runDialog.Run(ConversionProgressSetup(state.language, kFiles), [&](ProgressWorkerSide& progress) {
        for (int i = 0; i < steps; ++i)
            progress.Step();
        for (const std::string& warning : warnings)
            progress.AddWarning(warning);
        if (finished)
            progress.ShowResult(result);
        shot.Wait();
        for (int i = steps; i < kFiles; ++i)
            progress.Step();
        progress.ShowResult(result);
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);  // the user's OK
        progress.WaitForDismiss();
        progress.EndRun();
    });
    scene.runDialog.WaitForWorker();
    return image;
}

// The screen around the window: the window with the progress dialog over it, which lists two scans whose pages
// the 40-page book lacks.
QImage WindowDuringRun(Scene& scene)
{
    const LanguageTable& language = scene.window->State().language;
    std::vector<std::string> warnings;
    for (const char* page : {"45", "46"}) {
        const std::string scan = "/home/reader/scans/p0" + std::string(page) + ".sep.jpg";
        warnings.push_back(RunWarningLine(language, scan, page,
            {FilledText(language.AddedText(texts::STRING_FIT_NO_PAGE), {"\"" + scan + "\"", page, "40"})}));
    }
    return DuringConvert(
        scene, 2, false,
        [&] {
            Scene::Settle();
            QRect area = scene.window->frameGeometry().united(scene.runDialog.frameGeometry());
            return scene.window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        },
        {}, warnings);
}

QImage FinishedRun(Scene& scene)
{
    return DuringConvert(scene, 5, true, [&] { return Grab(scene.runDialog); });
}

// The result of an insertion stopped after two of five pics, beside an older output.
QImage StoppedInsertion(Scene& scene)
{
    const LanguageTable& language = scene.window->State().language;
    InsertionEnd end;
    end.outcome = InsertionOutcome::stopped;
    end.written = "/home/user/Desktop/book.out.stopped.djvu";
    end.olderKept = "/home/user/Desktop/book.out.djvu";
    end.pics = 2;
    end.entries = 5;
    const std::string result = InsertionResultText(language, end.outcome) + "\n" + StoppedOutputText(language, end);
    return DuringConvert(
        scene, 2, true, [&] { return Grab(scene.runDialog); }, result);
}

// Find pages on scans named in scan order: two found, one ambiguous, one not found. `shoot` runs on the interface
// thread once the progress dialog shows the result; then OK closes it.
void ListScannerNames(Scene& scene)
{
    for (const char* name : {"scan0001.sep.jpg", "scan0002.sep.jpg", "scan0003.sep.jpg", "scan0004.sep.jpg"})
        scene.scans.Write(name, "image");
    scene.scans.Write("flora.djvu", "AT&TFORM");
    MainWindowState& state = scene.window->State();
    FillFromFolder(state, scene.scans.path().string());
    state.controls.SetText(IDC_EDIT_INPUT_DJVU, (scene.scans.path() / "flora.djvu").string());
}

void FindPagesOfScannerNames(Scene& scene, const std::function<void()>& shoot)
{
    ListScannerNames(scene);
    MainWindowState& state = scene.window->State();
    const std::vector<ScanMatch> answers
        = {{MatchKind::Found, {17, 31.5}, {18, 1.4}}, {MatchKind::Ambiguous, {14, 34.2}, {15, 34.2}},
            {MatchKind::Found, {42, 27.7}, {3, 1.2}}, {MatchKind::NotFound, {9, 1.5}, {20, 1.1}}};
    // The window's own runner is a script: this run shows the real dialog.
    MainWindowState shown {state.paths, state.language, state.kept, state.files, state.controls, state.rows,
        state.prompts, state.shell, scene.runDialog};
    auto* button
        = qobject_cast<QAbstractButton*>(scene.runDialog.Controls().Widget(CProgressDialog::IDC_BUTTON_PROGRESS));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!scene.runDialog.isVisible() || button->text().remove('&') != "OK")
            return;
        poll.stop();
        shoot();
        button->click();
    });
    poll.start(50);
    OnFindPages(shown,
        [&](const MainWindowState&, const std::string&, const std::vector<std::string>&, const SearchCancelled&) {
            return std::optional(answers);
        });
    scene.runDialog.WaitForWorker();
    state.pageNotes = shown.pageNotes;
    scene.window->List().SelectRow(0);
}

QImage FindPagesResult(Scene& scene)
{
    QImage image;
    FindPagesOfScannerNames(scene, [&] {
        Scene::Settle();
        QRect area = scene.window->frameGeometry().united(scene.runDialog.frameGeometry());
        image = scene.window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    });
    return image;
}

QImage FindPagesBefore(Scene& scene)
{
    ListScannerNames(scene);
    scene.window->List().SelectRow(0);
    return Grab(*scene.window);
}

QImage FindPagesMarked(Scene& scene)
{
    FindPagesOfScannerNames(scene, [] {});
    return Grab(*scene.window);
}

QImage OpenOptions(Scene& scene)
{
    SettingsStore settings(scene.paths.settingsPath);  // the defaults of a first start
    for (const char* key : {"CheckOpenConverted", "CheckOpenInserted", "CheckOutputDesktop",
             "CheckRecognizeSTFilenames", "CheckAskReplace"})
        settings.WriteInt(kSectionGeneral, key, 1);
    settings.WriteInt(kSectionGeneral, "m_addon2", 3);
    settings.WriteString(kSectionGeneral, "EditFileAddon2", "b");
    return GrabModal([&] { scene.Button(IDC_BUTTON_OPTIONS)->click(); });
}

// Current with a book chosen: the one-page document it opens, the page as Insert in DjVu will make it (the
// book page's layers over the new pic, masked with that page), drawn by ddjvu. The sample book of
// scripts/make-sample-book.sh and the tools of the built program folder.
QImage CurrentPage(Scene& scene)
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(QUILLORY_PROGRAM_FOLDER)) {
        const fs::path copy = scene.program.path() / entry.path().filename();
        if (!fs::exists(copy) && !entry.is_directory())
            fs::copy(entry.path(), copy, fs::copy_options::copy_symlinks);
    }
    const std::string sample = scene.scans.str() + "sample/";
    if (testing::RunProgram({QUILLORY_SOURCE_DIR "scripts/make-sample-book.sh", sample}).exitCode != 0)
        return {};
    MainWindowState& state = scene.window->State();
    FillFromFolder(state, sample + "subscans");
    state.controls.SetText(IDC_EDIT_INPUT_DJVU, sample + "book.djvu");
    scene.window->List().SelectRow(0);
    scene.Button(IDC_BUTTON_CURRENT)->click();
    const std::string page = scene.paths.workFolder + "current.djvu";
    if (scene.shell.openedDocuments != std::vector<std::string> {page})
        return {};
    const std::string drawn = scene.scans.str() + "current.ppm";
    if (testing::RunProgram({"/usr/bin/ddjvu", "-format=ppm", page, drawn}).exitCode != 0)
        return {};
    return QImage(QString::fromStdString(drawn));
}

struct Shot {
    const char* name;
    QImage (*take)(Scene& scene);
    double fontScale = 1.0;  // of the program's font, for this shot
};

constexpr std::array kShots = {
    Shot {"empty", EmptyWindow},
    Shot {"filled", FilledList},
    Shot {"remove-question", AskBeforeRemoving},
    Shot {"folder-browser", OpenFolderBrowser},
    Shot {"new-folder", OpenNewFolderDialog},
    Shot {"converted", ConvertedList},
    Shot {"run", WindowDuringRun},
    Shot {"finished", FinishedRun},
    Shot {"stopped-insertion", StoppedInsertion},
    Shot {"options", OpenOptions},
    Shot {"find-pages-before", FindPagesBefore},
    Shot {"find-pages", FindPagesResult},
    Shot {"find-pages-marked", FindPagesMarked},
    Shot {"big-book", BigBookAtFormSize},
    Shot {"big-book-larger", BigBookLarger},
    Shot {"large-font", ConvertedList, 1.5},
    Shot {"large-font-options", OpenOptions, 1.5},
    Shot {"current-page", CurrentPage},
    Shot {"align-question", AskContinueOrStop},
    Shot {"unmatched-question", AskAboutUnmatchedScans},
    Shot {"replace-question", AskBeforeReplacing},
    Shot {"first-start-long-names", FirstStartWithLongNames},
    Shot {"help-without-browser", HelpWithoutABrowser},
    Shot {"range-stop", RangeStop},
    Shot {"pic-missing", PicMissing},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: ui_screenshots OUTPUT-FOLDER LANGUAGE\n";
        return 64;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("Quillory");
    std::string folder = argv[1];
    std::string language = argv[2];
    std::filesystem::create_directories(folder);
    int failed = 0;
    const QFont font = QApplication::font();
    for (const Shot& shot : kShots) {
        QFont scaled = font;
        scaled.setPointSizeF(font.pointSizeF() * shot.fontScale);
        QApplication::setFont(scaled);
        Scene scene(language);
        QImage image = shot.take(scene);
        std::string file = folder + "/" + language + "-" + shot.name + ".png";
        if (image.isNull() || !image.save(QString::fromStdString(file))) {
            std::cerr << "ui_screenshots: no picture of " << shot.name << "\n";
            ++failed;
            continue;
        }
        std::cout << file << "\n";
    }
    return failed == 0 ? 0 : 1;
}
