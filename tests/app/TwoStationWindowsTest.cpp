// Two stations on one shared store, each a real window: a count confirmed on one shows on the other by itself.
#include "TempWorkspace.h"
#include "TestServer.h"
#include "app/ui/MainWindow.h"
#include "store/ProductStore.h"
#include "store/workspace/SharedStore.h"
#include "store/workspace/Workspace.h"

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::testing;

namespace {

// A workspace whose Gondar.ini names the shared store.
void pointAtServer(const std::filesystem::path& folder, const std::string& connection) {
    store::Workspace(folder).extrairDB();
    QSettings ini(QString::fromStdString((folder / "Gondar.ini").string()), QSettings::IniFormat);
    ini.setValue("BancoDados", QString::fromStdString(connection));
    // Writes the setting to disk now, before a window is opened on this folder.
    ini.sync();
}

std::unique_ptr<app::MainWindow> station(const std::filesystem::path& folder) {
    auto window = std::make_unique<app::MainWindow>(folder, QLocale(QLocale::Portuguese, QLocale::Brazil));
    window->show();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

} // namespace

TEST(TwoStationWindows, ACountConfirmedOnOneShowsOnTheOtherWithinASecond) {
    const auto server = testServer();
    if (!server) GTEST_SKIP() << kNoTestServer;
    // Declared before the windows so that it is destroyed after them, since locals go in reverse
    // order.
    TestSchema schema(*server);
    TempFolder first;
    TempFolder second;
    pointAtServer(first.path(), schema.connection());
    pointAtServer(second.path(), schema.connection());
    {
        // The seeding store lives in its own block and is gone before either station opens.
        store::ProductStore seed(
            store::workspaceStore(first.path() / "Gondar.ini", [&] { return first.path() / "xml.db"; }));
        seed.execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pNF) VALUES ('B2', 'FEIJAO', 2, '10')");
    }
    const auto counting = station(first.path());
    const auto watching = station(second.path());
    ASSERT_EQ(watching->menu().listing().fieldText("pCOD"), "B2");
    // Two units are expected and none is counted yet, so the balance cannot be zero.
    EXPECT_NE(watching->findChild<QLabel*>("lbSaldo")->text(), "SALDO OK = 0");

    store::ProductListing& listing = counting->menu().listing();
    // The new count is set between edit and post, and is looked for on the other station only
    // after post.
    listing.edit();
    listing.setFieldText("pQTDConf", "2");
    listing.post();

    // qWaitFor keeps the event loop running while it waits, so the watching window can refresh
    // itself; the test never touches that window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watching->menu().listing().fieldText("pQTDConf") == "2"; }, 1000));
    // Two counted against two expected leaves 0.
    EXPECT_EQ(watching->findChild<QLabel*>("lbSaldo")->text(), "SALDO OK = 0");
}
