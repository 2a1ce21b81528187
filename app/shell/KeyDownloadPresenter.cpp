/*
 * Runs the downloads by access key between the window and NfeDownload: input comes from a prompt
 * or the controls, and the outcome goes to a message, the log or a browser page. The hooks carry
 * what follows a download back to the window. The progress objects are built in their blocking
 * mode, so their stop checks handle no queued input.
 */
#include "app/shell/KeyDownloadPresenter.h"

#include "app/shell/FormControls.h"
#include "app/shell/LogPanelProgress.h"
#include "nfe/key/KeyCharacters.h"
#include "store/platform/WorkingSet.h"

namespace gondar::app {
namespace {

constexpr const char* kXmlMemo = "mXML";
constexpr const char* kXmlFilter = "Arquivo XML (*.xml)|*.xml|Todos os arquivos (*.*)|*.*";

} // namespace

void KeyDownloadPresenter::openConsultationPage(const std::string& key) {
    view_.openUrl(download_.consultationPage(key));
}

void KeyDownloadPresenter::downloadOneKey() {
    view_.processMessages();
    // Runs before the key is asked, so the deletion hook has been called even when the user then
    // gives no key.
    hooks_.deleteStaged();
    const std::string key = nfe::accessKeyIn(view_.input("Baixar XML", "Chave NFe:", ""));
    // With "chEx" ticked the key only goes to the browser: nothing is saved and the after-action
    // does not run.
    if (view_.isChecked("chEx")) {
        for (const auto& page : download_.sitePages(key))
            view_.openUrl(page);
        return;
    }
    if (key.empty()) {
        view_.information(web::kKeyWithoutDigits); // the file would be named ".xml"
        return;
    }
    download_.requireProductInvoiceApi();
    const auto chosen = view_.saveFile({download_.stagingFolder().string(), key + ".xml", kXmlFilter});
    if (!chosen) return;
    if (download_.downloadOne(key, *chosen)) {
        view_.information("XML Baixado com Sucesso!!!");
        hooks_.afterAction();
    } else {
        view_.information("Erro ao baixar xml, tentado pelo site ao fechar essa mensagem...");
        openConsultationPage(key);
    }
    app::workingSetTrim(view_);
}

std::vector<web::KeyDownload> KeyDownloadPresenter::downloadKeyList() {
    view_.processMessages();
    download_.requireProductInvoiceApi(); // before anything is deleted or sent
    hooks_.deleteStaged();
    LogPanelProgress progress(view_);
    const auto results = download_.downloadKeys(view_.items(kKeyListControl), progress);
    // Failed entries without a key open no page, as there is nothing to look up.
    for (const auto& result : results) {
        // Without a consultation page the batch still goes on; the failure stays in the result.
        if (!result.written() && !result.key.empty() && download_.hasConsultationPage())
            openConsultationPage(result.key);
    }
    hooks_.afterAction();
    return results;
}

void KeyDownloadPresenter::downloadFromViewer() {
    LogPanelProgress progress(view_);
    const web::ViewerXml xml = download_.fetchViewerXml(view_.text(kKeyListControl), progress);
    view_.setText(kXmlMemo, xml.xml);
    // The memo is read back, so the saved file holds the text as the control keeps it.
    const auto file = download_.saveViewerXml({xml.key, view_.text(kXmlMemo)});
    if (view_.ask("XML baixado, deseja abrir?", app::Question::YesNo) == app::Answer::Yes) hooks_.danfePdf(file);
}

void KeyDownloadPresenter::checkViewer() {
    view_.clearLog(); // before the request, so that a refused answer stays told
    LogPanelProgress progress(view_);
    // An empty answer adds no line to the log.
    if (const std::string json = download_.checkViewerData(view_.text(kKeyListControl), progress); !json.empty())
        view_.log(json);
}

void KeyDownloadPresenter::saveBase64Pdf() {
    view_.information(download_.saveBase64Pdf(view_.text(kXmlMemo), download_.base64PdfFile()).message);
}

} // namespace gondar::app
