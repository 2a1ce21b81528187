#include "app/ui/MainWindow.h"

#include "app/ui/CnpjTab.h"
#include "app/ui/CpfTab.h"
#include "app/ui/FieldBinding.h"
#include "app/ui/FormFont.h"
#include "app/ui/ListingTableModel.h"
#include "app/ui/NfeTab.h"
#include "app/ui/ProductGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace gondar::app {
namespace {

const QColor kFormBackground(173, 173, 173);
const QSize kClientArea(1344, 729);

// Detail fields and the column each one shows.
constexpr std::pair<const char*, const char*> kBoundEdits[] = {
    {"dbMapa", "pMapa"},    {"DBEdit3", "pDescricao"}, {"DBEdit1", "pCOD"},       {"DBEdit4", "pEAN"},
    {"dbID", "ID"},         {"DBEdit8", "pUND"},       {"DBEdit5", "pNF"},        {"DBEdit10", "pVunitario"},
    {"DBEdit9", "pVtotal"}, {"dbQTD", "pQTD"},         {"dbQtdConf", "pQTDConf"}, {"dQtdConf", "pQTDConf"},
};

} // namespace

MainWindow::MainWindow(const WorkspaceLocation& location, const QLocale& locale) : location_(location) {
    setObjectName("fMenu");
    buildForm();
    view_ = std::make_unique<QtView>(this);
    menu_ = std::make_unique<Menu>(location_.folder, *view_, store::NumberFormat(locale));
    bindProductListing();
    bindEvents();
    if (const std::string notice = workspaceNotice(location_); !notice.empty()) view_->log(notice);
    menu_->formCreate();
    // Counts saved on other stations of a shared store reach this listing within a fraction of a second.
    auto* otherStations = new QTimer(this);
    connect(otherStations, &QTimer::timeout, this, [this] { menu_->refreshChangedRows(); });
    otherStations->start(250);
}

MainWindow::~MainWindow() {
    // The controls and the grid's model observe the listing that the menu owns: they go first.
    delete centralWidget();
    delete model_;
}

void MainWindow::buildForm() {
    setFont(formFont()); // first, so every control sizes its text in the form's font
    setWindowTitle(QString::fromUtf8(kWindowCaption.data(), static_cast<qsizetype>(kWindowCaption.size())));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kFormBackground);
    // Disabled (during a batch print), a text hint fades like the values; it must never look like a typed one.
    palette.setColor(QPalette::Disabled, QPalette::PlaceholderText, palette.color(QPalette::Disabled, QPalette::Text));
    setPalette(palette);
    auto* update = menuBar()->addAction("Atualizar");
    update->setObjectName("Atualizar1");
    auto* divergences = menuBar()->addAction("Divergências");
    divergences->setObjectName("Divergencias1");
    divergences->setToolTip("Relatório do que faltou, sobrou ou não veio, por nota (PDF ou CSV)");
    auto* pages = new QTabWidget(this);
    pages->setObjectName("PageControl1");
    const char* names[] = {"tbNFe", "tbCNPJ", "tbCPF"};
    const char* captions[] = {"NFe", "Consulta CNPJ", "Consulta CPF"};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(pages);
        page->setObjectName(names[i]);
        page->setAutoFillBackground(true);
        pages->addTab(page, captions[i]);
    }
    buildNfeTab(control<QWidget>("tbNFe"));
    buildCnpjTab(control<QWidget>("tbCNPJ"));
    buildCpfTab(control<QWidget>("tbCPF"));
    setCentralWidget(pages);
    nfeAnchors_ = anchorNfeTab(control<QWidget>("tbNFe"));
    pages->installEventFilter(this); // resized: the anchored controls take the room beyond the designed size
    resize(kClientArea.width(), kClientArea.height() + menuBar()->sizeHint().height());
}

void MainWindow::centreOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void MainWindow::bindProductListing() {
    auto& listing = menu_->listing();
    grid_ = control<ProductGrid>("DBGrid1");
    model_ = new ListingTableModel(listing, this);
    model_->cancelledRow = [this](int row) { return menu_->cancelledInvoiceOf(row).has_value(); };
    grid_->setModel(model_);
    connect(model_, &ListingTableModel::currentRowMoved, grid_, &ProductGrid::showCurrentRow);
    for (const auto& [name, field] : kBoundEdits)
        new FieldBinding(listing, field, control<QLineEdit>(name));
    new FieldBinding(listing, "pConferido", control<QCheckBox>("dbConferido"));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    menu_->handle([this] { menu_->formShow(); });
    control<QLineEdit>("Edit1")->setFocus(); // a receiver types or scans into the search box first
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        nfeAnchors_.apply(centralWidget()->size() - kClientArea);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    try {
        menu_->formCloseQuery();
        menu_->printing().stop(); // the process must be able to end: no batch or preview left waiting
        event->accept();
    } catch (const std::exception& error) {
        view_->showError(error.what()); // the lists are not saved: the window stays open for another try
        event->ignore();
    }
}

} // namespace gondar::app
