#pragma once
// A fixture for tests of the ranking files: a temporary program directory of their own,
// a home and data folder of their own (run by hand or by the suite, a test never reaches
// the player's rankings), tables reset, and a way to plant files there.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "rankings/ranking_tables.h"
#include "rules/game_state.h"
#include "variavel_ambiente.h"

class RankingFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(casaPropria.isValid());
        GameState.BasePath = QFile::encodeName(dir.path() + '/').toStdString();
        ZeraRankings();
    }
    void TearDown() override { GameState.BasePath.clear(); }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void Write(const char* name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QTemporaryDir dir;
    QTemporaryDir casaPropria;
    TVariavel homeProprio{"HOME", QFile::encodeName(casaPropria.path()).constData()};
    TVariavel dadosProprios{"XDG_DATA_HOME", nullptr};
};
