#pragma once
// The real main window over a temporary workspace seeded with a few product rows, shown on the offscreen
// platform, with helpers to reach its pages and controls by their form names.
#include "RecordingServer.h"
#include "TempWorkspace.h"
#include "app/ui/MainWindow.h"
#include "store/ProductStore.h"
#include "store/workspace/Workspace.h"

#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>

namespace gondar::testing {

class WindowTest : public ::testing::Test {
protected:
    // Rows of produtos as (pCOD, pDescricao, pQTD); the window lists them in this order.
    using Rows = std::initializer_list<std::tuple<const char*, const char*, double>>;

    // The window as built, before it is shown: no listing open yet, the form's own texts.
    void buildWindow(Rows rows) {
        store::Workspace(folder.path()).extrairDB();
        pointLookupsAtLocalServer();
        store::ProductStore seed([&] { return folder.path() / "xml.db"; });
        for (const auto& [code, description, quantity] : rows)
            seed.execute("INSERT INTO produtos (pCOD, pDescricao, pQTD, pNF) VALUES (?, ?, ?, '10')",
                         {std::string(code), std::string(description), quantity});
        window = std::make_unique<app::MainWindow>(folder.path(), QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    void openWindow(Rows rows) {
        buildWindow(rows);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    template <class W = QWidget> W* find(const char* name) const {
        auto* widget = window->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << "no control named " << name;
        return widget;
    }

    // Enter in the CNPJ box runs a lookup: unless a test sets its own, the lookups answer from this machine.
    void pointLookupsAtLocalServer() {
        const auto ini = folder.path() / "Gondar.ini";
        if (std::filesystem::exists(ini)) return;
        lookups = std::make_unique<RecordingServer>(
            [](const RecordedRequest&, httplib::Response& r) { r.set_content("{}", "application/json"); });
        std::ofstream(ini) << "[General]\nUrlApiCNPJ=" << lookups->base() << "\nUrlApiPessoaFisica=" << lookups->base()
                           << "\n";
    }

    // Presses a key and closes the box it may open (an invalid birth date goes to the error box).
    // The focus goes back to the control before the box's loop ends, as on a desktop, so Enter still moves on.
    static void pressClosingBoxes(Qt::Key key) {
        QPointer<QWidget> focused = QApplication::focusWidget();
        QTimer::singleShot(0, [focused] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            box->close();
            if (!focused) return;
            focused->window()->activateWindow();
            focused->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
        });
        press(key);
    }

    QTabWidget* pages() const { return find<QTabWidget>("PageControl1"); }

    QWidget* showPage(const char* name) {
        QWidget* page = find(name);
        pages()->setCurrentWidget(page);
        QApplication::processEvents();
        return page;
    }

    // Gives a control the focus and waits until the window reports it.
    void focus(QWidget* control) {
        window->activateWindow();
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Presses a key on the focused control and lets posted events (the Tab of the Enter rule) run.
    static void press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }

    TempFolder folder;
    std::unique_ptr<RecordingServer> lookups; // before the window, which may still send while closing
    std::unique_ptr<app::MainWindow> window;
};

} // namespace gondar::testing
