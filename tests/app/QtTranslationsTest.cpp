// Qt's own texts (standard buttons, file dialogs) in the desktop's language once its translation is loaded.
#include "app/ui/QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace gondar;

namespace {

struct LanguageCase {
    const char* locale;
    const char* yes;
    const char* no;
    const char* cancel;
    const char* fileNameLabel;
};

const LanguageCase kLanguages[] = {
    {"pt_BR", "Sim", "Não", "Cancelar", "Nome do arquivo:"},
    {"en_US", "Yes", "No", "Cancel", "File name:"},
};

// Button texts carry an & before their shortcut letter, and its place varies with language and
// style. The parameter is a copy because remove() changes the string in place.
QString withoutMnemonic(QString text) {
    return text.remove('&');
}

class QtTranslations : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_pt_BR.qm";
        // A skip here bypasses the test body but not TearDown, which therefore has to cope with a
        // translator that was never set.
        if (!QFile::exists(file)) GTEST_SKIP() << "Qt's translations are not installed (" << file.toStdString() << ")";
    }
    void TearDown() override {
        if (translator_) {
            // The application is shared by the whole run, so a translator left installed would put
            // Portuguese texts into the tests that follow.
            QCoreApplication::removeTranslator(translator_);
            delete translator_;
        }
    }
    QTranslator* translator_ = nullptr;
};

} // namespace

TEST_P(QtTranslations, QuestionButtonsAndFileDialogSpeakTheDesktopsLanguage) {
    const auto& language = GetParam();
    // Installed before the box and the dialog are built, so that their texts are looked up through
    // it.
    translator_ = app::installQtTranslations(QLocale(language.locale));
    // Only Portuguese has to yield a translator: Qt's built-in texts are English already, so null
    // is accepted there.
    if (QString(language.locale).startsWith("pt")) {
        ASSERT_NE(translator_, nullptr);
    }
    QMessageBox box(QMessageBox::Question, "Gondar", "Manter os produtos?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(withoutMnemonic(box.button(QMessageBox::Yes)->text()), QString::fromUtf8(language.yes));
    EXPECT_EQ(withoutMnemonic(box.button(QMessageBox::No)->text()), QString::fromUtf8(language.no));
    EXPECT_EQ(withoutMnemonic(box.button(QMessageBox::Cancel)->text()), QString::fromUtf8(language.cancel));
    QFileDialog dialog;
    // A native dialog would bring the desktop's own labels instead of Qt's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(withoutMnemonic(dialog.labelText(QFileDialog::FileName)), QString::fromUtf8(language.fileNameLabel));
}

INSTANTIATE_TEST_SUITE_P(Desktop, QtTranslations, ::testing::ValuesIn(kLanguages),
                         [](const auto& test) { return std::string(test.param.locale); });
