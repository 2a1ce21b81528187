// danfe [--logo IMAGE] -o DIR FILE...: the DANFe PDF of every document of every file, one PDF per document, named
// after its access key; prints the paths written.
#include "cli/Commands.h"
#include "cli/GuiApplication.h"
#include "danfe/layout/Fonts.h"
#include "danfe/output/DanfeRenderer.h"
#include "nfe/model/NotasFiscais.h"

#include <QLocale>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

namespace gondar::cli {

namespace {

// One document to render: its file, its place there, and what came of it.
struct Job {
    std::size_t file = 0;
    const nfe::TNFe* document = nullptr;
    std::string written;
    std::string error;
};

// Runs every job on the available cores; each job writes its own file, so the order of work does not matter.
void renderInParallel(std::vector<Job>& jobs, const std::vector<std::unique_ptr<danfe::TDANFeRenderer>>& renderers) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                const auto& renderer = *renderers[jobs[i].file];
                jobs[i].written = renderer.ImprimirDANFEPDF(jobs[i].document).at(0).string();
            } catch (const std::exception& error) {
                jobs[i].error = error.what();
            }
        }
    };
    const auto cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < std::min<std::size_t>(cores, jobs.size()); ++t)
        threads.emplace_back(work);
    work();
    for (auto& thread : threads)
        thread.join();
}

} // namespace

int runDanfe(const Arguments& given, std::ostream& out, std::ostream& err) {
    Arguments arguments = given;
    std::string logo;
    if (arguments.size() >= 2 && arguments[0] == "--logo") {
        logo = arguments[1];
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() < 3 || arguments[0] != "-o") {
        err << "usage: gondar-cli danfe [--logo IMAGE] -o DIR FILE...\n";
        return 2;
    }
    const auto application = guiApplication();
    danfe::CarregarFontesDanfe(); // on this thread: loading fonts needs the application's thread
    nfe::TNotasFiscais none;
    danfe::TDANFeRenderer logoReader(none);
    // Read once; a missing or unreadable image is reported once and the DANFe prints without it.
    if (const auto warning = logoReader.Logo(logo, std::filesystem::current_path()); !warning.empty())
        err << warning << '\n';

    const std::size_t files = arguments.size() - 2;
    std::vector<std::unique_ptr<nfe::TNotasFiscais>> documents(files);
    std::vector<std::unique_ptr<danfe::TDANFeRenderer>> renderers(files);
    std::vector<std::string> loadErrors(files);
    std::vector<Job> jobs;
    for (std::size_t f = 0; f < files; ++f) {
        documents[f] = std::make_unique<nfe::TNotasFiscais>();
        renderers[f] = std::make_unique<danfe::TDANFeRenderer>(*documents[f], logoReader.Settings());
        renderers[f]->Localidade(QLocale::system()); // the command prints as the user's regional settings say
        renderers[f]->PathPDF(arguments[1]);
        try {
            documents[f]->LoadFromFile(arguments[f + 2]);
        } catch (const std::exception& error) {
            loadErrors[f] = error.what();
            continue;
        }
        for (const auto& nota : *documents[f])
            jobs.push_back({f, &nota.NFe, {}, {}});
    }
    renderInParallel(jobs, renderers);

    // Reported in the order of the files and of their documents; a file stops at its first failure.
    int status = 0;
    std::size_t j = 0;
    for (std::size_t f = 0; f < files; ++f) {
        std::string error = loadErrors[f];
        for (; j < jobs.size() && jobs[j].file == f; ++j) {
            if (!error.empty()) continue;
            if (jobs[j].error.empty())
                out << jobs[j].written << '\n';
            else
                error = jobs[j].error;
        }
        if (!error.empty()) {
            err << arguments[f + 2] << ": " << error << '\n';
            status = 1;
        }
    }
    return status;
}

} // namespace gondar::cli
