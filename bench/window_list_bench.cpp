// The window's list with a folder of 10,000 accepted images: Open folder clicked until the first rows are painted,
// one repaint of the visible rows, and a jump from one end of the list to the other with its paint. Offscreen Qt; the
// folder browser answers with the folder at once.

#include "app/ControlIds.h"
#include "settings/SettingsStore.h"
#include "ui/CMainDialog.h"

#include "support/WindowOnTempFolder.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>

using namespace quillory;
using namespace quillory::testing;

namespace {

constexpr int kImages = 10000;

struct Scene : WindowOnTempFolder {
    Scene()
        : WindowOnTempFolder(Options())
    {
        for (int i = 1; i <= kImages; ++i)
            scans.Write("p" + std::to_string(100000 + i) + ".sep.tif");
        dialogs.folder = scans.path().string();
    }
    static WindowOptions Options()
    {
        WindowOptions options;
        options.settings
            = [](const SettingsStore& settings) { settings.WriteInt(kSectionGeneral, "CheckRecognizeSTFilenames", 1); };
        return options;
    }
    void OpenFolder() { qobject_cast<QAbstractButton*>(Widget(ids::IDC_BUTTON_OPEN_FOLDER))->click(); }
    // Paints the list's visible rows now, as the window's next paint does.
    void PaintRows() { window->List().viewport()->grab(); }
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

void ScrollEndToEndAndPaint(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (scene.window->List().GetRowCount() != kImages)
        scene.OpenFolder();
    bool down = true;
    for (auto _ : state) {
        if (down)
            scene.window->List().scrollToBottom();
        else
            scene.window->List().scrollToTop();
        down = !down;
        scene.PaintRows();
    }
}
BENCHMARK(ScrollEndToEndAndPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
