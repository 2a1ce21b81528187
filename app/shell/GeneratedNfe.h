#pragma once
// "Gerar XML": the product listing as one NF-e document, written to xml-gerado/all.xml and shown as a DANFe.
#include "app/shell/View.h"
#include "nfe/model/NotasFiscais.h"
#include "store/listing/ProductListing.h"
#include "store/workspace/Workspace.h"

#include <functional>
#include <string>

namespace gondar::app {

class GeneratedNfe {
public:
    GeneratedNfe(const store::Workspace& workspace, store::ProductListing& listing, nfe::TNotasFiscais& documents,
                 app::View& view, std::function<void()> printDanfe)
        : workspace_(workspace), listing_(listing), documents_(documents), view_(view),
          printDanfe_(std::move(printDanfe)) {}

    // Button1Click. A row whose values do not convert stops it before any file is written.
    void run();

    static constexpr std::string_view kOutputFile = "xml-gerado/all.xml";

private:
    void fillItem(nfe::TNFe& nfe, int number);
    std::string outputFolder() const;

    const store::Workspace& workspace_;
    store::ProductListing& listing_;
    nfe::TNotasFiscais& documents_;
    app::View& view_;
    std::function<void()> printDanfe_;
};

} // namespace gondar::app
