#pragma once
// While counting by scanner, every key press of the application passes here first, wherever the focus is: a
// scanner's burst becomes a scan and never reaches a control (no digit typed into a field, no Enter confirming a
// row or moving the focus); keys typed by hand reach their controls as before, a key stroke later.
#include "app/shell/ScanBurst.h"

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gondar::app {

class ScannerKeys : public QObject {
    Q_OBJECT
public:
    // `window`: scans are taken from its controls; a burst into any other window (a box, a drop-down list) is
    // dropped with a beep, so that a scan never answers a question. `active`: whether the mode is on.
    // `scanned`: runs one scanned code.
    ScannerKeys(QWidget* window, std::function<bool()> active, std::function<void(const std::string&)> scanned);
    void setMaxGap(std::chrono::milliseconds maxGap);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldKey {
        QPointer<QObject> target;
        std::unique_ptr<QKeyEvent> event;
    };
    void deliverHeld();

    QWidget* window_;
    std::function<bool()> active_;
    std::function<void(const std::string&)> scanned_;
    ScanBurst burst_;
    std::vector<HeldKey> held_;
    QTimer giveUp_;
    const QEvent* delivering_ = nullptr;
};

} // namespace gondar::app
