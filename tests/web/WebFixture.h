#pragma once
// A temporary workspace, deployment settings pointing at the test's own servers, and a
// libcurl client with short time-outs so that a silent server fails fast.
#include "RecordingServer.h"
#include "TempWorkspace.h"
#include "store/progress/Progress.h"
#include "store/workspace/Settings.h"
#include "store/workspace/Workspace.h"
#include "web/http/CurlClient.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace gondar::testing {

// A genuine access key (from the sample invoices) and the same key with a wrong check digit.
inline const std::string kKey = "42211275277525000178550030000276771368212013";
inline const std::string kBadCheckDigitKey = "42211275277525000178550030000276771368212014";

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Keeps what long work reported, to assert on.
class RecordedProgress final : public store::Progress {
public:
    void log(std::string_view line) override { lines.emplace_back(line); }
    void step(std::string_view caption) override { steps.emplace_back(caption); }
    bool stopRequested() override { return stopAfterSteps >= 0 && static_cast<int>(steps.size()) >= stopAfterSteps; }

    std::vector<std::string> lines, steps;
    int stopAfterSteps = -1; // asks to stop once this many steps were reported; never when negative
};

class WebTest : public ::testing::Test {
protected:
    WebTest() {
        // The test's servers are on this machine; a proxy of the environment must not take their requests.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
        settings = store::Settings::load(folder.path() / "Gondar.ini");
    }

    // Points every endpoint and page setting at `base`, with the paths the services have.
    void pointAt(const std::string& base) {
        settings.set("UrlApiNFeXml", base + "/v2");
        settings.set("UrlServicoNFeDados", base + "/api/v1/get/nfe/data/APIAPP");
        settings.set("UrlServicoNFeXml", base + "/api/v1/get/nfe/xml");
        settings.set("UrlPaginaConsultaNFe", "https://consulta.example/nfe?chave=");
        settings.set("UrlPaginaExtensaoNFe", "https://extensao.example/baixar");
        settings.set("UrlPaginaVisualizadorNFe", "https://app.visualizador.example:8443/inicio");
        settings.set("UrlApiCNPJ", base);
        settings.set("UrlPaginaEmpresaCNPJ", "https://empresas.example/cnpj/");
        settings.set("UrlPaginaProcessos", "https://processos.example/busca");
        settings.set("UrlPaginaBuscaEmpresa", "https://busca.example/");
        settings.set("UrlApiPessoaFisica", base + "/v1/NaturalPeople/Basicinfo/taxNumber");
    }

    TempFolder folder;
    store::Workspace workspace{folder.path()};
    store::Settings settings;
    web::CurlClient http{web::Timeouts{std::chrono::milliseconds(1000), std::chrono::milliseconds(1500)}};
    RecordedProgress progress;
};

} // namespace gondar::testing
