#pragma once
// Files and folders dragged from the desktop onto the window: wherever they are let go (a field that takes text
// drops included), they are handed over as local paths, never typed into a field.
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace gondar::app {

class FileDrops : public QObject {
public:
    using Dropped = std::function<void(const std::vector<std::string>&)>;
    // Takes drops on `window` and on each of its controls that takes drops of its own.
    FileDrops(QWidget* window, Dropped dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Dropped dropped_;
};

} // namespace gondar::app
