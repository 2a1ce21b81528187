#pragma once
// What the presenters need from the window. Controls are addressed by their form names ("edtDefault",
// "lbSaldo", "Memo1", …); the Qt window implements this with real widgets, tests with a scripted fake. Only app/
// knows it: the operations below it take options and report through store::Progress.
#include "store/platform/WorkingSet.h"
#include "store/progress/Progress.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gondar::app {

using store::kLogSeparator;

struct Rgb {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class Answer { Yes, No, Cancel };
enum class Question { YesNo, YesNoCancel };

struct OpenFileRequest {
    std::string title;
    std::string filter; // "Arquivos XML (*.xml)|*.xml|…" pairs, as the window's dialog filter
    std::string folder;
    bool multiple = false;
};

struct SaveFileRequest {
    std::string folder;
    std::string fileName;
    std::string filter;
};

class View {
public:
    virtual ~View() = default;

    // Edits, masked edits, drop-downs, memos and labels.
    virtual std::string text(std::string_view control) const = 0;
    virtual void setText(std::string_view control, std::string_view text) = 0;
    virtual bool isChecked(std::string_view control) const = 0;
    virtual void setChecked(std::string_view control, bool checked) = 0;
    virtual int selectedIndex(std::string_view control) const = 0; // radio groups
    virtual void setVisible(std::string_view control, bool visible) = 0;
    virtual void setFontColor(std::string_view control, Rgb color) = 0;
    // A disabled control is shown greyed and takes no clicks.
    virtual void setEnabled(std::string_view control, bool enabled) = 0;
    // Hides or shows the column of a grid that shows `column` of its rows.
    virtual void setColumnHidden(std::string_view grid, std::string_view column, bool hidden) = 0;

    // Item lists of drop-downs.
    virtual std::vector<std::string> items(std::string_view control) const = 0;
    virtual void setItems(std::string_view control, const std::vector<std::string>& items) = 0;

    // The window as a whole.
    virtual void setWindowEnabled(bool enabled) = 0;
    virtual void setWaitCursor(bool waiting) = 0;
    // Asks the window to close, as its close button does; the close query may still keep it open.
    virtual void closeWindow() = 0;

    // Boxes and dialogs.
    virtual void information(std::string_view message) = 0;
    virtual Answer ask(std::string_view message, Question question) = 0;
    virtual std::string input(std::string_view caption, std::string_view prompt, std::string_view defaultText) = 0;
    virtual void showError(std::string_view message) = 0; // the error box of uncaught errors
    virtual std::optional<std::vector<std::string>> openFiles(const OpenFileRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const SaveFileRequest& request) = 0;
    virtual void openUrl(std::string_view url) = 0;

    // A typed entry was refused: a beep, and the field flashes red. Views without such a field ignore it.
    virtual void rejectInput(std::string_view /*control*/) {}

    // The log panel.
    virtual void log(std::string_view line) = 0;
    virtual void clearLog() = 0;

    // Lets the window repaint and handle queued input in the middle of a long operation.
    virtual void processMessages() = 0;
};

inline void logError(View& view, std::string_view message) {
    view.log("Erro: " + std::string(message));
}

// The trim that closes long operations: release memory, then let the window process pending messages.
inline void workingSetTrim(View& view) {
    store::releaseWorkingSet();
    view.processMessages();
}

} // namespace gondar::app
