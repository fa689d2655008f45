#pragma once
// The fixture of the ranking files' fault tests: a folder of their own (see
// ranking_folder_test.h) whose files a test reads back whole and lists.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include "ranking_folder_test.h"

constexpr int WinnerSize = 28;
constexpr int LoserSize = 32;

class RankingFaults : public RankingFolderTest {
public:
    using RankingFolderTest::Write;
    using testing::Test::RecordProperty;
    QByteArray Read(const char* name) const
    {
        QFile f(Path(name));
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden); }
};
