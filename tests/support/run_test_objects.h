// Runs several QTest objects from one program. Each writes its own report when
// VELMORA_TEST_REPORTS names a folder (one file a group, <class>.txt): a single
// "-o file" would be overwritten by every group, keeping only the last one's results.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QTest>

#include <initializer_list>
#include <vector>

namespace velmora::testing {

inline int RunTestObjects(std::initializer_list<QObject*> tests, int argc, char** argv)
{
    const QByteArray reports = qgetenv("VELMORA_TEST_REPORTS");
    int failed = 0;
    for (QObject* test : tests) {
        if (reports.isEmpty()) {
            failed |= QTest::qExec(test, argc, argv);
            continue;
        }
        const QByteArray report = QDir(QString::fromLocal8Bit(reports))
                                      .filePath(QString::fromLatin1(test->metaObject()->className()) + ".txt")
                                      .toLocal8Bit()
            + ",txt";
        std::vector<char*> args(argv, argv + argc);
        QByteArray option = "-o";
        args.push_back(option.data());
        args.push_back(const_cast<char*>(report.constData()));
        failed |= QTest::qExec(test, static_cast<int>(args.size()), args.data());
    }
    return failed;
}

}  // namespace velmora::testing
