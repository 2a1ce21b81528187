#pragma once
// The window as the operations see it: controls found by their object names under one root widget.
#include "app/shell/FormControls.h"
#include "app/shell/View.h"

#include <QWidget>

namespace gondar::app {

class QtView : public app::View {
public:
    explicit QtView(QWidget* root) : root_(root) {}

    std::string text(std::string_view control) const override;
    void setText(std::string_view control, std::string_view text) override;
    bool isChecked(std::string_view control) const override;
    void setChecked(std::string_view control, bool checked) override;
    int selectedIndex(std::string_view control) const override;
    void setVisible(std::string_view control, bool visible) override;
    void setFontColor(std::string_view control, app::Rgb color) override;
    void setEnabled(std::string_view control, bool enabled) override;
    void setColumnHidden(std::string_view grid, std::string_view column, bool hidden) override;
    std::vector<std::string> items(std::string_view control) const override;
    void setItems(std::string_view control, const std::vector<std::string>& items) override;
    void setWindowEnabled(bool enabled) override;
    void setWaitCursor(bool waiting) override;
    void closeWindow() override;
    void information(std::string_view message) override;
    app::Answer ask(std::string_view message, app::Question question) override;
    std::string input(std::string_view caption, std::string_view prompt, std::string_view defaultText) override;
    void showError(std::string_view message) override;
    std::optional<std::vector<std::string>> openFiles(const app::OpenFileRequest& request) override;
    std::optional<std::string> saveFile(const app::SaveFileRequest& request) override;
    void openUrl(std::string_view url) override;
    void rejectInput(std::string_view control) override;
    void log(std::string_view line) override;
    void clearLog() override;
    void processMessages() override;

private:
    QWidget* find(std::string_view control) const;
    // The control of the form under that name, checked for the use and for the widget class of its kind.
    template <class W> W* find(std::string_view control, app::ControlUse use) const;
    QWidget* root_;
};

// "Name (*.x)|*.x|Other|*.*" as the dialog filter of the platform ("Name (*.x);;Other (*.*)").
QString dialogFilter(std::string_view pipeSeparated);

} // namespace gondar::app
