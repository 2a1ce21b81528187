#pragma once
// Answers the boxes a window opens while this lives, keeping every text shown: a Yes/No question takes the next
// queued answer, an input box the next queued text, and any other box (or a question with no answer queued) is
// closed, which a question takes as No.
#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QList>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace gondar::testing {

class ModalBoxes {
public:
    ModalBoxes() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(QApplication::activeModalWidget()); });
        timer_.start();
    }
    QStringList shown, typed;
    QList<bool> answers;

private:
    void answer(QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown << box->text();
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QAbstractButton* no = box->button(QMessageBox::No);
            if (yes && no && !answers.isEmpty())
                (answers.takeFirst() ? yes : no)->click();
            else
                box->close();
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            shown << input->labelText();
            input->setTextValue(typed.isEmpty() ? QString() : typed.takeFirst());
            input->accept();
        }
    }

    QTimer timer_;
};

} // namespace gondar::testing
