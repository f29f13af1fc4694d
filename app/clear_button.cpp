#include "clear_button.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QLineEdit>

namespace velmora {

void AddClearButton(QLineEdit* field) {
    static const QIcon icon = [] {
        QIcon made;
        made.addFile(QStringLiteral(":/icons/clear.png"), QSize(16, 16));
        made.addFile(QStringLiteral(":/icons/clear@2x.png"), QSize(32, 32));
        return made;
    }();
    auto* clear = field->addAction(icon, QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("clearAction"));
    clear->setText(QCoreApplication::translate("ClearButton", "Clear the field"));
    clear->setVisible(!field->text().isEmpty());
    QObject::connect(field, &QLineEdit::textChanged, clear, [clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
    QObject::connect(clear, &QAction::triggered, field, [field] {
        field->clear();
        emit field->textEdited(QString());
    });
}

}  // namespace velmora
