// Reading a few columns of many rows in one statement, as the lists' sums
// do: the rows and the order of a recordset with the same filter and sort.

#include "EngineTestFolder.h"

#include "data/engine/ColumnReader.h"
#include "data/tables/DaoRecordsets.h"

using namespace kv::data;

namespace {

class ColumnReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDaoKokSet set(t.connection);
        ASSERT_TRUE(set.Open());
        // Readings in CP932 order differ from their Unicode order (ｱ
        // before ｶ before ア); equal readings keep the order added.
        const std::pair<int, const char*> customers[] = {{5, "ｶﾄｳ"}, {3, "ア"}, {9, "ｱｵｷ"}, {1, "ｶﾄｳ"},
                                                         {7, "ｱｵｷ"}, {2, ""}};
        for (const auto& [code, furi] : customers) {
            ASSERT_TRUE(set.AddNew());
            set.m_KokCode = code;
            set.m_Furi = QString::fromUtf8(furi);
            set.m_UserName1 = QStringLiteral("顧客%1").arg(code);
            ASSERT_TRUE(set.Update());
        }
    }

    std::vector<int> recordsetCodes(const QString& filter, const QString& sort)
    {
        CDaoKokSet set(t.connection);
        EXPECT_TRUE(set.OpenWhere(filter, sort));
        std::vector<int> codes;
        for (; !set.IsEOF(); set.MoveNext())
            codes.push_back(set.m_KokCode);
        return codes;
    }

    static std::vector<int> readerCodes(ColumnReader& reader)
    {
        std::vector<int> codes;
        while (reader.next())
            codes.push_back(reader.integer(0));
        EXPECT_FALSE(reader.lastError().isError()) << reader.lastError().description.toStdString();
        return codes;
    }

    kv::test::EngineTestFolder t;
};

TEST_F(ColumnReaderTest, ReadsTheRowsOfARecordsetInItsOrder)
{
    const std::pair<QString, QString> views[] = {
        {QString(), QString()},
        {QStringLiteral("Furi >= \"ｱ\" AND KokCode <> 9"), QStringLiteral("Furi, KokCode")},
        {QStringLiteral("Furi = \"ｶﾄｳ\" OR Furi = \"ｱｵｷ\""), QStringLiteral("Furi DESC")},
        {QStringLiteral("KokCode >= 2 AND KokCode <= 7"), QStringLiteral("KokCode")}};
    for (const auto& [filter, sort] : views) {
        SCOPED_TRACE(filter.toStdString() + " / " + sort.toStdString());
        const std::vector<int> expected = recordsetCodes(filter, sort);
        for (auto path : {ColumnReader::Path::Planned, ColumnReader::Path::WholeTable}) {
            ColumnReader reader(t.connection, CDaoKokSet::tableDef());
            ASSERT_TRUE(reader.open({"KokCode", "Furi", "UserName1"}, filter, sort, path));
            EXPECT_EQ(readerCodes(reader), expected);
        }
    }
    ColumnReader reader(t.connection, CDaoKokSet::tableDef());
    ASSERT_TRUE(reader.open({"UserName1", "Furi"}, QStringLiteral("KokCode = 3")));
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.text(0), QStringLiteral("顧客3"));
    EXPECT_EQ(reader.text(1), QStringLiteral("ア"));
    EXPECT_FALSE(reader.next());
}

TEST_F(ColumnReaderTest, TwoReadersOfOneQueryReadApart)
{
    ColumnReader outer(t.connection, CDaoKokSet::tableDef());
    ASSERT_TRUE(outer.open({"KokCode"}, {}, QStringLiteral("KokCode")));
    std::vector<int> pairs;
    // Bounded: a reader set back by the other would start again forever.
    for (int step = 0; step < 10 && outer.next(); ++step) {
        ColumnReader inner(t.connection, CDaoKokSet::tableDef());
        ASSERT_TRUE(inner.open({"KokCode"}, {}, QStringLiteral("KokCode")));
        pairs.push_back(outer.integer(0) * 100 + int(readerCodes(inner).size()));
    }
    EXPECT_EQ(pairs, (std::vector<int>{106, 206, 306, 506, 706, 906}));
}

TEST_F(ColumnReaderTest, RefusesWhatARecordsetRefuses)
{
    ColumnReader reader(t.connection, CDaoKokSet::tableDef());
    EXPECT_FALSE(reader.open({"KokCode", "NoSuchColumn"}));
    EXPECT_EQ(reader.lastError().code, error::kUnknownColumn);
    EXPECT_FALSE(reader.open({"KokCode"}, QStringLiteral("KokCode = ")));
    EXPECT_EQ(reader.lastError().code, error::kSyntax);
    EXPECT_FALSE(reader.open({"KokCode"}, {}, QStringLiteral("Nothing")));
    EXPECT_EQ(reader.lastError().code, error::kUnknownColumn);
    EXPECT_FALSE(reader.next());

    ASSERT_TRUE(t.connection.detach(QStringLiteral("f010")));
    EXPECT_FALSE(reader.open({"KokCode"}));
    EXPECT_EQ(reader.lastError().code, error::kFileNotFound);
}

} // namespace
