#pragma once
// The DANFe paths of the window: "Imprimir NFe (by xml)" (one chosen file, on the UI thread) and "Imprimir Varias
// NFEs (XML)" (every staged file, loaded on a worker thread while the window is disabled).
#include "app/shell/DanfePreview.h"
#include "app/shell/UiHandOff.h"
#include "app/shell/View.h"
#include "danfe/output/DanfeRenderer.h"
#include "nfe/model/NotasFiscais.h"
#include "store/workspace/Workspace.h"

#include <atomic>
#include <string>
#include <thread>

namespace gondar::app {

class DanfePrinting {
public:
    DanfePrinting(const store::Workspace& workspace, nfe::TNotasFiscais& documents, app::View& view);
    ~DanfePrinting();

    void setPreview(DanfePreview* preview) { preview_ = preview; }
    danfe::TDANFeRenderer& renderer() { return renderer_; }

    // "Imprimir NFe (by xml)": every error from the dialog on is swallowed; the log shows how far it got.
    void printChosenXml(const std::string& dialogFilter);

    // "Imprimir Varias NFEs (XML)": returns at once; the window comes back enabled in every outcome.
    void startBatch();
    bool batchRunning() const { return running_; }
    // Waits for a batch to end, letting the UI thread carry out what the worker hands it.
    void waitForBatch();
    // The window is closing: a running batch stops after the file it is reading, and an open preview closes.
    void stop();

    // `Imprimir`: every document of the collection in one preview, each numbering its own pages.
    void imprimir();

private:
    void runBatch(); // on the worker thread
    void loadStagedFiles();

    const store::Workspace& workspace_;
    nfe::TNotasFiscais& documents_;
    app::View& view_;
    danfe::TDANFeRenderer renderer_;
    DanfePreview* preview_ = nullptr;
    UiHandOff handOff_;
    std::thread worker_;
    std::atomic<bool> running_{false};
};

} // namespace gondar::app
