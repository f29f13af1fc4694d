#include "status_report.h"

#include "document_library.h"
#include "velmora_application.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>

namespace velmora {

namespace {

QString pathText(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return QDir::toNativeSeparators(
        QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size())));
}

}  // namespace

// The texts keep the main window's translation context, where they were first written.
StatusReport::StatusReport(QStatusBar* bar, IFileOpener& opener)
    : QObject(bar)
    , m_opener(opener)
{
    m_text = new QLabel(bar);
    m_text->setObjectName(QStringLiteral("StatusText"));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_openFolder = new QPushButton(QCoreApplication::translate("TForm1", "Open Folder"), bar);
    m_openFolder->setObjectName(QStringLiteral("OpenFolderButton"));
    m_openFolder->setFlat(true);
    m_openFolder->hide();
    bar->addWidget(m_text, 1);
    bar->addPermanentWidget(m_openFolder);
    connect(m_openFolder, &QPushButton::clicked, this, [this] {
        RunHandler([&] {
            if (!m_opener.OpenWithRegisteredApplication(m_folder))
                throw LibraryError(ErrorKind::CannotOpenWithApplication, pathText(m_folder).toStdString());
        });
    });
}

void StatusReport::opened(const std::filesystem::path& file, const QString& message)
{
    m_folder = file.parent_path();
    m_text->setText(message);
    m_openFolder->setToolTip(QDir::toNativeSeparators(pathText(m_folder)));
    m_openFolder->show();
}

void StatusReport::openedNew(const std::filesystem::path& file)
{
    opened(file, QCoreApplication::translate("TForm1", "Opened %1 in %2")
                     .arg(pathText(file.filename()), folderForUser(file.parent_path())));
}

void StatusReport::earlierFolder(const WorkFolder& folder)
{
    // Documents went to one folder for every user before; they are still opened from
    // there, but new ones go to the user's own.
    std::error_code error;
    const std::filesystem::path& earlier = folder.EarlierFolderPath();
    if (earlier.empty() || !std::filesystem::is_directory(earlier, error))
        return;
    m_folder = folder.WorkFolderPath();
    m_text->setText(QCoreApplication::translate("TForm1",
                                                "Documents now go to %1; your copies in %2 are still opened from there")
                        .arg(pathText(folder.WorkFolderPath()), pathText(earlier)));
    m_openFolder->show();
}

void StatusReport::say(const QString& message)
{
    m_text->setText(message);
    m_openFolder->hide();
}

QString StatusReport::folderForUser(const std::filesystem::path& folder)
{
    // «Documents › XELD» reads better than /home/user/Documents/XELD; the full path is the tooltip.
    const QString path = QDir::cleanPath(pathText(folder));
    const QString documents = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString arrow = QStringLiteral(" › ");
    auto below = [&path](const QString& root) {
        return !root.isEmpty() && path.startsWith(root + QLatin1Char('/')) ? path.mid(root.size() + 1) : QString();
    };
    if (path == documents)
        return QStandardPaths::displayName(QStandardPaths::DocumentsLocation);
    if (const QString rest = below(documents); !rest.isEmpty())
        return QStandardPaths::displayName(QStandardPaths::DocumentsLocation) + arrow
               + rest.split(QLatin1Char('/')).join(arrow);
    if (const QString rest = below(home); !rest.isEmpty())
        return QCoreApplication::translate("TForm1", "Home folder") + arrow + rest.split(QLatin1Char('/')).join(arrow);
    return QDir::toNativeSeparators(path);
}

}  // namespace velmora
