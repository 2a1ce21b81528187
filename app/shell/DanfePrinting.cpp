/*
 * Loads invoice XML files into the shared document set and shows their pages in the preview,
 * either for one chosen file or for everything in the staging folder. The batch loads on a worker
 * thread and passes each touch of the window through handOff_; while loading, a false answer from
 * it makes the worker give up. running_ blocks a second batch and tells waitForBatch when the job
 * is over.
 */
#include "app/shell/DanfePrinting.h"

#include "store/platform/WorkingSet.h"
#include "store/staging/StagedZips.h"
#include "store/staging/StagingFiles.h"

#include <QCoreApplication>

namespace gondar::app {
namespace {

constexpr const char* kBatchButton = "btnImpNotas";
constexpr const char* kBatchCaption = "Imprimir Varias NFEs (XML)";

} // namespace

DanfePrinting::DanfePrinting(const store::Workspace& workspace, nfe::TNotasFiscais& documents, app::View& view)
    : workspace_(workspace), documents_(documents), view_(view), renderer_(documents) {}

DanfePrinting::~DanfePrinting() {
    // The stop comes before the join, so that the worker can leave its loop at a hand-off instead
    // of loading all remaining files. The join is required, as destroying a joinable std::thread
    // ends the program.
    stop();
    if (worker_.joinable()) worker_.join();
}

void DanfePrinting::stop() {
    handOff_.stop();
    if (preview_) preview_->close();
}

void DanfePrinting::imprimir() {
    if (documents_.Count() == 0 || !preview_) return;
    preview_->show(renderer_.PaginasDANFE());
}

void DanfePrinting::printChosenXml(const std::string& dialogFilter) {
    workspace_.extrairDB();
    try {
        const auto chosen = view_.openFiles({"Abrir XML", dialogFilter, {}, false});
        if (chosen && !chosen->empty()) {
            // Without this, invoices loaded earlier would be shown together with the chosen one.
            documents_.Clear();
            documents_.LoadFromFile(chosen->front());
            view_.log("************Chave NF-e**********");
            view_.log(documents_.Items(0).NFe.procNFe.chNFe);
            view_.log("********************************");
            imprimir();
        }
    } catch (...) {
        // This path shows no messages; the log lines show how far it got.
    }
    app::workingSetTrim(view_);
}

void DanfePrinting::startBatch() {
    if (running_) return;
    // A finished worker stays joinable until joined, and assigning a new thread over a joinable
    // one ends the program.
    if (worker_.joinable()) worker_.join();
    view_.processMessages();
    view_.setWaitCursor(true);
    // Disabled before the worker starts, as the worker changes documents_, which the window's own
    // printing uses too.
    view_.setWindowEnabled(false);
    handOff_.restart();
    // Set before the thread exists; set afterwards, it could overwrite the false of a worker that
    // had already finished and block later batches.
    running_ = true;
    worker_ = std::thread([this] { runBatch(); });
}

void DanfePrinting::runBatch() {
    // An exception leaving a thread's function would end the program.
    try {
        loadStagedFiles();
    } catch (...) {
        // The job stops where it failed, without a message.
    }
    // Reached after success, an early return or an exception alike, so the window does not stay
    // disabled when loading fails.
    handOff_.run([this] {
        view_.setWindowEnabled(true);
        view_.setText(kBatchButton, kBatchCaption);
        view_.setWaitCursor(false);
    });
    running_ = false;
}

void DanfePrinting::loadStagedFiles() {
    std::filesystem::create_directories(workspace_.stagingFolder());
    if (!handOff_.run([this] {
            view_.clearLog();
            view_.log(store::kLogSeparator);
            view_.log("inicio do processo de xmls...");
        }))
        return;
    // The invoices of staged zip files are printed with the others, as the import takes them.
    const store::StagedZips unpacked = store::unpackStagedZips(workspace_.stagingFolder());
    if (!unpacked.lines.empty() && !handOff_.run([this, lines = unpacked.lines] {
            for (const std::string& line : lines)
                view_.log(line);
        }))
        return;
    documents_.Clear();
    const auto files = store::listStagedXmls(workspace_.stagingFolder());
    for (std::size_t i = 0; i < files.size(); ++i) {
        documents_.LoadFromFile(files[i].string());
        const std::string name = files[i].filename().string();
        const bool goOn = handOff_.run([this, name, i] {
            view_.log(name);
            // Counts from one: the first file, i = 0, shows "Processando 1 NFes...".
            view_.setText(kBatchButton, "Processando " + std::to_string(i + 1) + " NFes...");
        });
        if (!goOn) return;
    }
    if (files.empty()) return;
    handOff_.run([this] {
        // Enabled before imprimir, which returns only when the modal preview closes; the same step
        // in runBatch comes after that.
        view_.setWindowEnabled(true);
        for (const char* line :
             {"fim do processo dos xmls...", "-----------------------------", "inicio da geração das notas...",
              "fim da geração das notas...", "-----------------------------"})
            view_.log(line);
        imprimir();
    });
}

void DanfePrinting::waitForBatch() {
    // Keeps handling events, up to 20 ms a pass, because the worker's hand-offs need this thread's
    // event loop; a plain join here could wait forever.
    while (running_)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (worker_.joinable()) worker_.join();
}

} // namespace gondar::app
