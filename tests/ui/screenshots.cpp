// ui_screenshots OUTPUT-FOLDER LANGUAGE: pictures of the window in its states, as OUTPUT-FOLDER/LANGUAGE-SHOT.png.
// LANGUAGE is "english" or the base name of a file in data/languages/. Each shot starts a fresh window on a
// program folder of its own; add a shot by adding a line to kShots.

#include "app/ControlIds.h"
#include "convert/ConversionParameters.h"
#include "settings/SettingsStore.h"
#include "ui/CMainDialog.h"
#include "window/ListCommands.h"

#include "fakes/FakeSystemInfo.h"
#include "support/ScriptedProgressRunner.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTimer>

#include <array>
#include <filesystem>
#include <functional>
#include <iostream>

namespace {

using namespace quillory;
using namespace quillory::ids;
using testing::TempFolder;

// A window on a program folder of its own, in the language of the run.
struct Scene {
    explicit Scene(const std::string& language)
        : paths(AppPaths::ForProgramFolder(program.str()))
    {
        namespace fs = std::filesystem;
        fs::create_directories(paths.picsFolder);
        fs::copy(QUILLORY_SOURCE_DIR "data/languages", paths.languagesFolder, fs::copy_options::recursive);
        SettingsStore settings(paths.settingsPath);
        settings.WriteString(kSectionGeneral, "Language", language);
        settings.WriteString(kSectionGeneral, "EditOutSuffix", "out");
        settings.WriteInt(kSectionGeneral, "SliderBg", 25);
        window = std::make_unique<CMainDialog>(paths, CMainDialog::Ports {system, progress});
        window->show();
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    QAbstractButton* Button(int id) { return qobject_cast<QAbstractButton*>(window->Controls().Widget(id)); }

    TempFolder program;
    TempFolder scans;
    AppPaths paths;
    testing::FakeSystemInfo system;
    testing::ScriptedProgressRunner progress;
    std::unique_ptr<CMainDialog> window;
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

QImage OpenFolderBrowser(Scene& scene)
{
    return GrabModal([&] { scene.Button(IDC_BUTTON_OPEN_FOLDER)->click(); });
}

QImage OpenNewFolderDialog(Scene& scene)
{
    return GrabNestedModal([&] { scene.Button(IDC_BUTTON_OPEN_FOLDER)->click(); },
        [](QWidget& browser) {
            auto* create = browser.findChild<QAbstractButton*>("IDC_BUTTON_CREATE_FOLDER");
            QMetaObject::invokeMethod(create, &QAbstractButton::click, Qt::QueuedConnection);
        });
}

struct Shot {
    const char* name;
    QImage (*take)(Scene& scene);
};

constexpr std::array kShots = {
    Shot {"empty", EmptyWindow},
    Shot {"filled", FilledList},
    Shot {"folder-browser", OpenFolderBrowser},
    Shot {"new-folder", OpenNewFolderDialog},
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
    for (const Shot& shot : kShots) {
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
