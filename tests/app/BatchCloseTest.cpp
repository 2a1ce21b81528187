// Closing while the batch DANFe print runs must never hang: the worker is stopped, the preview closed, and the
// owner taken down on the real event loop.
#include "FakeView.h"
#include "NfeXmlBuilder.h"
#include "WindowFixture.h"
#include "app/shell/DanfePrinting.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

using namespace gondar;
using namespace gondar::testing;

namespace {

// Ends the test program when a case hangs, which is the fault these tests look for.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "hung: the close did not complete\n");
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

void stageInvoices(const std::filesystem::path& staging, int count) {
    std::filesystem::create_directories(staging);
    NfeDocument document;
    document.items.assign(20, NfeItem{});
    const std::string text = nfeProcFile({document});
    for (int i = 0; i < count; ++i)
        std::ofstream(staging / ("nota" + std::to_string(i) + ".xml"), std::ios::binary) << text;
}

struct NeverShownPreview : app::DanfePreview {
    void show(const std::vector<danfe::Page>&) override { shown = true; }
    void close() override {}
    bool shown = false;
};

QDialog* modalDialog() {
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

} // namespace

TEST(BatchClose, OwnerDestroyedMidBatchStopsTheWorker) {
    Watchdog watchdog(std::chrono::seconds(60));
    TempFolder folder;
    store::Workspace workspace(folder.path());
    stageInvoices(workspace.stagingFolder(), 400);
    FakeView view;
    NeverShownPreview preview;
    nfe::TNotasFiscais documents;
    auto printing = std::make_unique<app::DanfePrinting>(workspace, documents, view);
    printing->setPreview(&preview);

    QEventLoop loop;
    printing->startBatch();
    QTimer::singleShot(5, [&] {
        printing.reset(); // as the window's destruction does
        loop.quit();
    });
    loop.exec();

    EXPECT_FALSE(preview.shown);
    EXPECT_LT(view.logLines.size(), 400u) << "the batch ended before the owner went away; nothing was tested";
    EXPECT_FALSE(view.windowEnabled); // a window being destroyed is not enabled again
}

TEST_F(WindowTest, ClosingWithTheBatchPreviewOpenEndsTheRun) {
    Watchdog watchdog(std::chrono::seconds(90));
    openWindow({});
    stageInvoices(folder.path() / "xmls", 2);

    bool previewSeen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!modalDialog()) return;
        previewSeen = true;
        poll.stop();
        window->close(); // what the close button and SIGTERM do
    });
    poll.start(20);
    QEventLoop loop;
    QTimer::singleShot(0, [&] { find<QAbstractButton>("btnImpNotas")->click(); });
    QTimer::singleShot(0, [&] {
        // After the click returns the worker runs; wait on the real loop until the close took effect.
        QTimer* check = new QTimer(&loop);
        QObject::connect(check, &QTimer::timeout, [&] {
            if (previewSeen && !modalDialog() && !window->isVisible() && !window->menu().printing().batchRunning())
                loop.quit();
        });
        check->start(20);
    });
    loop.exec();

    EXPECT_TRUE(previewSeen);
    EXPECT_EQ(modalDialog(), nullptr);
    window.reset(); // joins the worker; hangs here if it still waited for the window
}
