// The window's list with a folder of 10,000 accepted images: Open folder clicked until the first rows are painted,
// and one repaint of the visible rows. Offscreen Qt; the folder browser answers with the folder at once.

#include "app/ControlIds.h"
#include "settings/SettingsStore.h"
#include "ui/CMainDialog.h"

#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeSystemInfo.h"
#include "fakes/FakeUserPrompts.h"
#include "support/OffscreenApplication.h"
#include "support/ScriptedProgressRunner.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>

#include <filesystem>

using namespace quillory;
using namespace quillory::testing;

namespace {

constexpr int kImages = 10000;

struct Scene {
    Scene()
        : application(OffscreenApplication())
        , paths(AppPaths::ForProgramFolder(program.str()))
    {
        std::filesystem::create_directories(paths.picsFolder);
        SettingsStore(paths.settingsPath).WriteInt(kSectionGeneral, "CheckRecognizeSTFilenames", 1);
        for (int i = 1; i <= kImages; ++i)
            scans.Write("p" + std::to_string(100000 + i) + ".sep.tif");
        dialogs.folder = scans.path().string();
        window = std::make_unique<CMainDialog>(paths, CMainDialog::Ports {system, progress, &dialogs, &prompts});
        window->show();
        QCoreApplication::processEvents();
    }
    void OpenFolder()
    {
        qobject_cast<QAbstractButton*>(window->Controls().Widget(ids::IDC_BUTTON_OPEN_FOLDER))->click();
    }
    // Paints the list's visible rows now, as the window's next paint does.
    void PaintRows() { window->List().viewport()->grab(); }

    QApplication& application;
    TempFolder program;
    TempFolder scans;
    AppPaths paths;
    FakeSystemInfo system;
    ScriptedProgressRunner progress;
    FakeFileDialogs dialogs;
    FakeUserPrompts prompts;
    std::unique_ptr<CMainDialog> window;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void OpenFolderToFirstPaintedRows(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.OpenFolder();
        QCoreApplication::processEvents();
        scene.PaintRows();
    }
    if (scene.window->List().GetRowCount() != kImages)
        state.SkipWithError("the list does not hold every image");
}
BENCHMARK(OpenFolderToFirstPaintedRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void RepaintVisibleRows(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (scene.window->List().GetRowCount() != kImages)
        scene.OpenFolder();
    for (auto _ : state)
        scene.PaintRows();
}
BENCHMARK(RepaintVisibleRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
