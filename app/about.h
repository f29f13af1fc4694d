// The About box: names the product, its version and its publisher.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TAboutBox;
}

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    void OKButtonClick();

protected:
    // The box has no cancel button, so Escape does nothing; the close box still closes it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TAboutBox> ui;
};

// The one About box, created hidden at start-up and shown again and again.
extern TAboutBox* AboutBox;
