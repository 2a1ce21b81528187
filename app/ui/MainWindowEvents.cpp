// The event map: every event the window handles and the handler it runs, in one place and in one order
// (window, store hooks, menu, then the controls of each page, then the actions).
#include "app/ui/EnterAsTab.h"
#include "app/ui/EventHook.h"
#include "app/ui/FileDrops.h"
#include "app/ui/KeyHook.h"
#include "app/ui/ListingTableModel.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProductGrid.h"
#include "app/ui/RecordNavigator.h"
#include "app/ui/ScannerKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>

namespace gondar::app {
namespace {

const QString kSearchHint = "Pesquisar Descricao, EAN, COD";
const QString kScanHint = "Leitor: passe o código de barras";

// The status filters of SpeedButton1 to SpeedButton5.
constexpr std::pair<const char*, store::StatusFilter> kFilterButtons[] = {
    {"SpeedButton1", store::StatusFilter::Conferidos},
    {"SpeedButton2", store::StatusFilter::NaoConferidos},
    {"SpeedButton3", store::StatusFilter::QtdMenor},
    {"SpeedButton4", store::StatusFilter::QtdMaior},
    {"SpeedButton5", store::StatusFilter::NaoVeio}};

} // namespace

// Counting by scanner: the check box and Ctrl+L switch the mode. In it a scanner's burst is a scan wherever the
// focus is, and the focus goes back to the scan field; Enter typed by hand in the field counts its text; Ctrl+Z
// there takes back the last scan.
void MainWindow::bindScanField() {
    Menu& menu = *menu_;
    const auto guarded = [&menu](std::function<void()> handler) { return [&menu, handler] { menu.handle(handler); }; };
    auto* field = control<QLineEdit>("Edit1");
    auto* mode = control<QAbstractButton>("chLeitor");
    // Installed after the Enter rule, so that it sees every key first.
    auto* keys = new ScannerKeys(
        this, [&menu] { return menu.scanning(); },
        [&menu, field](const std::string& code) {
            menu.handle([&menu, &code] { menu.scanCode(code); });
            field->setFocus();
        });
    connect(mode, &QAbstractButton::clicked, this, guarded([this, &menu, field, keys] {
                menu.chLeitorClick();
                keys->setMaxGap(menu.scanKeyGap());
                showScanMode(menu.scanning());
                field->setFocus();
            }));
    auto* toggle = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    connect(toggle, &QShortcut::activated, mode, &QAbstractButton::click);
    enterAsTab_->onEnter(field, guarded([&menu] { menu.scanEntered(); }));
    enterAsTab_->keepFocusOnEnter(field, [&menu] { return menu.scanning(); });
    KeyHook::on(field, QKeySequence::Undo, [&menu] {
        if (!menu.scanning()) return false;
        menu.handle([&menu] { menu.scanUndo(); });
        return true;
    });
}

// Where the receiver is: the field's hint names the mode, and the grid marks the current row, since the focus stays
// in the field and the grid's own focused cell is not shown.
void MainWindow::showScanMode(bool scanning) {
    control<QLineEdit>("Edit1")->setPlaceholderText(scanning ? kScanHint : kSearchHint);
    grid_->setCurrentRowMarked(scanning);
}

void MainWindow::showActiveFilter() {
    const auto active = menu_->activeFilter();
    for (const auto& [name, filter] : kFilterButtons)
        control<QAbstractButton>(name)->setChecked(active == filter);
}

void MainWindow::showCompanyRecord(const web::CompanyRecord& record) {
    auto* model = qobject_cast<QStandardItemModel*>(control<QTableView>("DBGrid2")->model());
    model->clear();
    int column = 0;
    for (const auto& field : web::kCompanyFields) {
        model->setHorizontalHeaderItem(
            column, new QStandardItem(QString::fromUtf8(field.name.data(), static_cast<qsizetype>(field.name.size()))));
        model->setItem(0, column++, new QStandardItem(QString::fromStdString(record.*field.member)));
    }
}

void MainWindow::bindEvents() {
    Menu& menu = *menu_;
    auto& conference = menu.conference();
    // Every built handler runs through Menu::handle: an error it does not catch goes to the error box.
    const auto guarded = [&menu](std::function<void()> handler) { return [&menu, handler] { menu.handle(handler); }; };
    const auto onClick = [this](const char* name, std::function<void()> slot) {
        connect(control<QAbstractButton>(name), &QAbstractButton::clicked, this, std::move(slot));
    };
    const auto onTextChange = [this](const char* name, std::function<void()> slot) {
        connect(control<QLineEdit>(name), &QLineEdit::textChanged, this, std::move(slot));
    };
    const auto on = [this](const char* name, QEvent::Type type, std::function<void()> slot) {
        EventHook::on(control<QWidget>(name), type, std::move(slot));
    };

    // window create → FormCreate: Menu::formCreate, run by the constructor once this map is bound.
    // window show → FormShow: MainWindow::showEvent runs Menu::formShow on the first show.
    // window close query → FormCloseQuery: MainWindow::closeEvent runs Menu::formCloseQuery (the swap of a
    //   downloaded executable first, then the history files).
    // window key press → FormKeyPress: the Enter-as-Tab rule; the controls that react to Enter register below.
    enterAsTab_ = new EnterAsTab(this);
    // FDConnection1 before connect → FDConnection1BeforeConnect: Menu::beforeConnect, given to the store.
    // product query after open / post / scroll → FDQuery1AfterOpen, FDQuery1AfterPost, FDQuery1AfterScroll:
    //   the listing hooks set in the Menu constructor (count label; balance display).

    // Atualizar1 click → Atualizar1Click: the new executable downloaded, then the window closes and swaps it in;
    //   an installed program only says that its updates come from the package manager.
    connect(control<QAction>("Atualizar1"), &QAction::triggered, this, guarded([this, &menu] {
                if (!location_.besideProgram()) return view_->information(installedUpdateMessage(location_));
                menu.atualizar1Click();
            }));
    // Divergencias1 click: the divergence report (not in the original window).
    connect(control<QAction>("Divergencias1"), &QAction::triggered, this,
            guarded([&menu] { menu.divergenciasClick(); }));

    // Edit1 change / double-click → Edit1Change, Edit1DblClick: the live search.
    connect(control<QLineEdit>("Edit1"), &QLineEdit::textChanged, this, guarded([&menu] { menu.edit1Change(); }));
    on("Edit1", QEvent::MouseButtonDblClick, guarded([&menu] { menu.edit1Change(); }));
    // chLeitor click, Ctrl+L, Enter and Ctrl+Z in Edit1: counting by scanner (not in the original window).
    bindScanField();
    // chCega click: the blind count (not in the original window).
    onClick("chCega", guarded([&menu] { menu.chCegaClick(); }));
    // edtParam double-click → edtParamDblClick: the map-code list.
    EventHook::on(control<QComboBox>("edtParam")->lineEdit(), QEvent::MouseButtonDblClick,
                  guarded([&menu] { menu.edtParamDblClick(); }));
    // DBGrid1 draw cell → DBGrid1DrawColumnCell: GridCellPainter, the grid's own delegate (ProductGrid.cpp).
    // DBGrid1 current row → the listing follows the grid (the platform's data link, not a handler of the form).
    connect(grid_, &ProductGrid::rowChosen, this, [this, &menu](int row) {
        menu.handle([&menu, row] { menu.listing().moveTo(row); });
        grid_->showCurrentRow(menu.listing().currentRow()); // a refused move keeps the grid on the listing's row
    });
    // DBGrid1 double-click / key down → DBGrid1DblClick, DBGrid1KeyDown: the conference of the current row
    //   (actChecarConf after copying the invoiced quantity into the default).
    connect(grid_, &QAbstractItemView::doubleClicked, this, [&conference] { conference.confirmFromGrid(); });
    enterAsTab_->onEnter(grid_, [&conference] { conference.confirmFromGrid(); });
    // DBGrid1 title click → DBGrid1TitleClick: the column name into cbCampo.
    connect(grid_, &ProductGrid::titleClicked, this,
            [&menu](const QString& column) { menu.dbGrid1TitleClick(column.toStdString()); });
    // btnXMLs click → btnXMLsClick: select and stage XML files, then the after-action.
    onClick("btnXMLs", guarded([&menu] { menu.btnXMLsClick(); }));
    // Files and folders dropped on the window: staged as the selection stages them, then the after-action (not in
    //   the original window).
    new FileDrops(this, [&menu](const std::vector<std::string>& dropped) {
        menu.handle([&menu, &dropped] { menu.filesDropped(dropped); });
    });
    // Button2 click → Button2Click: the listing to produtos.xls in the current directory.
    onClick("Button2", guarded([&menu] { menu.button2Click(); }));
    // Button4 click → Button4Click: delete the rows of cbCampo/edtParam, or every row.
    onClick("Button4", guarded([&menu] { menu.button4Click(); }));
    // DBEdit1 change → DBEdit1Change: the balance display (actChecarSaldo).
    onTextChange("DBEdit1", [&conference] { conference.refreshBalance(); });
    // dbQtdConf double-click / mouse move → dbQtdConfDblClick, dbQtdConfMouseMove: confirm the count
    //   (actChecarConf); select the whole text.
    auto* counted = control<QLineEdit>("dbQtdConf");
    on("dbQtdConf", QEvent::MouseButtonDblClick, guarded([&conference] { conference.confirmCount(); }));
    on("dbQtdConf", QEvent::MouseMove, [counted] { counted->selectAll(); });
    // spdChecar click → spdChecarClick: mark the current row conferred.
    onClick("spdChecar", guarded([&conference] { conference.markCurrent(); }));
    // SpeedButton6 click → SpeedButton6Click: mark every matching row conferred.
    onClick("SpeedButton6", guarded([&conference] { conference.markAllMatching(); }));
    // btn1 click → btn1Click: the total value.
    onClick("btn1", guarded([&conference] { conference.showTotal(); }));
    // SpeedButton9 click → SpeedButton9Click: the invoice numbers in the log panel.
    onClick("SpeedButton9", guarded([&conference] { conference.listInvoices(); }));
    // SpeedButton7 click → SpeedButton7Click: the backup of the listing to bak.json.
    onClick("SpeedButton7", guarded([&menu] { menu.speedButton7Click(); }));
    // SpeedButton8 click → SpeedButton8Click: the restore from bak.json.
    onClick("SpeedButton8", guarded([&menu] { menu.speedButton8Click(); }));
    // Button1 click → Button1Click: the listing as one generated NF-e ("Gerar XML"), then its DANFe.
    onClick("Button1", guarded([&menu] { menu.button1Click(); }));
    // Button3 click → Button3Click: the DANFe of one chosen XML, in the modal preview.
    menu.printing().setPreview(danfePreview_.get());
    onClick("Button3", guarded([&menu] { menu.button3Click(); }));
    // btnImpNotas click → btnImpNotasClick: the batch DANFe print of the staging folder on a worker thread.
    onClick("btnImpNotas", guarded([&menu] { menu.btnImpNotasClick(); }));
    // edtLogo double-click / exit → edtLogoDblClick, edtLogoExit: the text hint becomes the text; leaving the field
    //   hands the name to the DANFe renderer as the issuer's logo.
    auto* logo = control<QLineEdit>("edtLogo");
    on("edtLogo", QEvent::MouseButtonDblClick, [logo] { logo->setText(logo->placeholderText()); });
    //   A field being destroyed loses its focus too (it is no QLineEdit any more by then): nothing to hand over.
    on("edtLogo", QEvent::FocusOut, [&menu, logo] {
        if (auto* field = qobject_cast<QLineEdit*>(static_cast<QObject*>(logo)))
            menu.edtLogoExit(field->text().toStdString());
    });
    // Button6 click → Button6Click: the download of one NF-e XML by key.
    auto& download = menu.web().download();
    onClick("Button6", guarded([&download] { download.downloadOneKey(); }));
    // Button7 click → Button7Click: the download of every key of the key list.
    onClick("Button7", guarded([&download] { download.downloadKeyList(); }));
    // Button9 click → Button9Click: the viewer-service download.
    onClick("Button9", guarded([&download] { download.downloadFromViewer(); }));
    // Button10 click → Button10Click: the viewer-service check.
    onClick("Button10", guarded([&download] { download.checkViewer(); }));
    // Button11 click → Button11Click: the base64 PDF decode of mXML.
    onClick("Button11", guarded([&download] { download.saveBase64Pdf(); }));
    // cbbChaves change / key down → cbbChavesChange, cbbChavesKeyDown: adding a key to the key list; Enter runs
    //   the key-down step and then moves the focus on.
    auto& keys = menu.web().keys();
    // Queued: the box finishes its own edit before the handler may empty it.
    connect(control<QComboBox>("cbbChaves"), &QComboBox::editTextChanged, this,
            guarded([&keys] { keys.keyTextChanged(); }), Qt::QueuedConnection);
    enterAsTab_->onEnter(control<QWidget>("cbbChaves"), guarded([&keys] { keys.keyEntered(); }));
    // btnClear click → btnClearClick: empty the key list.
    onClick("btnClear", guarded([&menu] { menu.btnClearClick(); }));
    // CheckBox1 click → CheckBox1Click: show or hide the XML memo.
    onClick("CheckBox1", guarded([&menu] { menu.checkBox1Click(); }));
    // Button5 click → Button5Click: empty the log panel.
    onClick("Button5", guarded([&menu] { menu.button5Click(); }));

    // ButBuscar click → ButBuscarClick: the CNPJ lookup; the grid DBGrid2 shows the whole record.
    auto& company = menu.web().company();
    company.recordShown = [this](const web::CompanyRecord& record) { showCompanyRecord(record); };
    onClick("ButBuscar", guarded([&company] { company.lookUp(); }));
    // EditCNPJ key press → EditCNPJKeyPress: Enter starts the CNPJ lookup, then the focus moves on.
    enterAsTab_->onEnter(control<QWidget>("EditCNPJ"), guarded([&company] { company.lookUp(); }));
    // cbCNPJHistorico select → cbCNPJHistoricoSelect: the CNPJ lookup of the chosen entry.
    connect(control<QComboBox>("cbCNPJHistorico"), &QComboBox::activated, this,
            guarded([&company] { company.lookUpHistoryEntry(); }));
    // BitBtn1, btnProcessos, Button8 click → BitBtn1Click, btnProcessosClick, Button8Click: the web pages.
    onClick("BitBtn1", guarded([&company] { company.openCompanyPage(); }));
    onClick("btnProcessos", guarded([&company] { company.openProcessesPage(); }));
    onClick("Button8", guarded([&company] { company.openCompanySearch(); }));
    // dbCapS change → dbCapSChange: the formatted capital into Edit2.
    onTextChange("dbCapS", guarded([&company] { company.showCapital(); }));

    // btnConsCPF click → btnConsCPFClick: the CPF lookup.
    auto& person = menu.web().person();
    onClick("btnConsCPF", guarded([&person] { person.lookUp(); }));
    // mkNascimento key down → mkNascimentoKeyDown: Enter starts the CPF lookup, then the focus moves on.
    enterAsTab_->onEnter(control<QWidget>("mkNascimento"), guarded([&person] { person.lookUp(); }));
    // DBEdit14 change → DBEdit14Change: the colour of the status.
    onTextChange("DBEdit14", guarded([&person] { person.showStatusColour(); }));
    // DBEdit2 change → DBEdit2Change: the formatted date-time into edtDataHora.
    onTextChange("DBEdit2", guarded([&person] { person.showCreationTime(); }));

    // The actions.
    // actGondarsExecute: the product import, from btnProcessarXMLs (and from the after-action "Grava produtos").
    onClick("btnProcessarXMLs", guarded([&menu] { menu.actGondarsExecute(); }));
    // actConferidosExecute, actNaoConferidosExecute, actQtMenorExecute, actQtdMaiorExecute, actNaoVeioExecute:
    //   the status filters of SpeedButton1 to SpeedButton5.
    //   The button of the filter shown stays pressed until something else opens the listing.
    for (const auto& [name, filter] : kFilterButtons)
        onClick(name, [this, &menu, f = filter] {
            menu.handle([&menu, f] { menu.statusFilter(f); });
            showActiveFilter(); // a failed filter too: its button was pressed by the click
        });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { showActiveFilter(); });
    // actChecarConfExecute: Conference::confirmCount, from the grid and dbQtdConf above.
    // actChecarSaldoExecute: Conference::refreshBalance, from DBEdit1 above and the listing hooks.
    // actApagarXmlsExecute: Menu::actApagarXmlsExecute, for the downloads once they exist.

    // The record navigator's commands on the listing (delete asks "Delete record?" first).
    connect(control<RecordNavigator>("dbnDados"), &RecordNavigator::clicked, this,
            [&menu](NavigatorButton button) { menu.handle([&menu, button] { menu.dbnDadosClick(button); }); });
}

} // namespace gondar::app
