#pragma once
// The downloads by access key of the tab "NFe": "Baixar XML", "Baixar Varias NFe's", "Baixar XML Meu danfe",
// "Checar NFe Meu danfe" and the base64 PDF of mXML (Button11).
#include "app/shell/View.h"
#include "web/download/NfeDownload.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace gondar::app {

// What the downloads hand back to the window: the staged-file deletion, the after-action of rgXMLs, and the
// DANFe PDF of a downloaded file.
struct DownloadHooks {
    std::function<void()> deleteStaged;
    std::function<void()> afterAction;
    std::function<void(const std::filesystem::path&)> danfePdf;
};

class KeyDownloadPresenter {
public:
    KeyDownloadPresenter(web::NfeDownload& download, app::View& view, DownloadHooks hooks)
        : download_(download), view_(view), hooks_(std::move(hooks)) {}

    // "Baixar XML": asks the key, then the place (or opens the three pages when "Site" is ticked); says how it went
    // and runs the after-action on success, or opens the consultation page.
    void downloadOneKey();
    // "Baixar Varias NFe's": every key of cbbChaves into the staging folder, one consultation page per failed key,
    // then the after-action whatever came.
    std::vector<web::KeyDownload> downloadKeyList();
    // "Baixar XML Meu danfe": the viewer's XML of the key in the box into mXML and the staging folder, then its
    // DANFe PDF when the user wants it opened.
    void downloadFromViewer();
    // "Checar NFe Meu danfe": the log replaced by the viewer's data of the key in the box.
    void checkViewer();
    // Button11: the base64 text of mXML into nf.pdf of a private temporary folder.
    void saveBase64Pdf();

    web::NfeDownload& download() { return download_; }

private:
    void openConsultationPage(const std::string& key);

    web::NfeDownload& download_;
    app::View& view_;
    DownloadHooks hooks_;
};

} // namespace gondar::app
