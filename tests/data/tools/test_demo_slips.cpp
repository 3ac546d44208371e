#include "data/engine/DayNumber.h"
#include "data/service/SlipNumberCounter.h"
#include "data/settings/DefaultSettings.h"
#include "data/settings/SettingsFileId.h"
#include "data/settings/SettingsStore.h"
#include "data/tables/DaoRecordsets.h"
#include "data/tables/DataStore.h"
#include "data/tools/DataFolderCreator.h"
#include "data/tools/DemoData.h"
#include "reports/core/VehicleHistory.h"
#include "SqlProbe.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace kv::data;
using kv::test::scalar;
using kv::test::TempFolder;

namespace {

const QDate kToday(2026, 12, 9);

// A demo folder written after the shop's settings were changed by change.
template <class Change>
void writeDemo(const QString& folder, Change change)
{
    ASSERT_TRUE(DataFolderCreator::create(folder));
    {
        SettingsStore settings(folder);
        change(settings);
    }
    QString error;
    ASSERT_TRUE(DemoData::write(folder, kToday, &error)) << error.toStdString();
}

class DemoSlipsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeDemo(m_temp.path(), [](SettingsStore&) {});
        ASSERT_TRUE(m_store.open(m_temp.path()));
    }

    long long count(const QByteArray& sql) { return scalar(m_store.mainConnection(), sql); }

    TempFolder m_temp;
    DataStore m_store;
};

} // namespace

TEST_F(DemoSlipsTest, EveryDeliveryNoteIsPostedOnceWithItsNumberCustomerAndAmounts)
{
    // A year of business, about one customer in two a month.
    EXPECT_GE(count("SELECT count(*) FROM f003.Syahead WHERE DenKind = 0"), 30);
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead h WHERE DenKind = 0 AND (SELECT count(*) FROM "
                    "f013.ToriJnl t WHERE t.DenFlag = 1 AND t.DenNo = h.DenNo) <> 1"),
              0);
    // Every posted row is its delivery note's sale, billed to the slip's
    // billing customer at its issue time, of its vehicle and job.
    EXPECT_EQ(count("SELECT count(*) FROM f013.ToriJnl t LEFT JOIN f003.Syahead h ON h.DenNo = t.DenNo "
                    "LEFT JOIN f009.Car c ON c.CarCode = h.CarCode WHERE t.DenFlag = 1 AND (h.DenNo IS NULL "
                    "OR h.DenKind <> 0 OR t.KokCode <> h.SeiKokCode OR t.Date <> h.HatuDate "
                    "OR t.CarCode <> h.CarCode OR t.NyuukoKbnCode <> h.NyuukoKbnCode OR t.Rno <> c.Rno "
                    "OR t.Preno <> c.Preno OR t.Buhin <> h.BuhiTot OR t.Koutin <> h.KouTot "
                    "OR t.Zei <> h.BuhiKouZei OR t.SyoZei <> h.SyoZei "
                    "OR t.HikaSyohi + t.KaSyohi <> h.SyoTot OR t.Tot <> h.Tot OR t.Nyu <> h.Azu "
                    "OR t.GTot <> h.Seikyu OR t.ToriKbn <> (CASE WHEN h.Azu = 0 THEN 1 ELSE 0 END))"),
              0);
    // The taxed agency fee is the taxable cost, the rest is not taxed.
    EXPECT_EQ(count("SELECT count(*) FROM f013.ToriJnl t JOIN f003.Syahead h ON h.DenNo = t.DenNo "
                    "WHERE t.DenFlag = 1 AND t.KaSyohi <> h.Daiko * h.DaikoZeiFlag"),
              0);
    // Some are paid when the car is fetched, the rest later by payments.
    EXPECT_GT(count("SELECT count(*) FROM f013.ToriJnl WHERE DenFlag = 1 AND ToriKbn = 0"), 0);
    EXPECT_GT(count("SELECT count(*) FROM f013.ToriJnl WHERE DenFlag = 1 AND ToriKbn = 1"), 0);
    // Nothing typed straight into the ledger but the payments.
    EXPECT_EQ(count("SELECT count(*) FROM f013.ToriJnl WHERE DenFlag = 0 AND ToriKbn <> 2"), 0);
}

TEST_F(DemoSlipsTest, EstimatesAreNotPostedAndInspectionsBillTheVehiclesCosts)
{
    EXPECT_GE(count("SELECT count(*) FROM f003.Syahead WHERE DenKind = 3"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead WHERE DenKind NOT IN (0, 3)"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM f013.ToriJnl t JOIN f003.Syahead h ON h.DenNo = t.DenNo "
                    "WHERE t.DenFlag = 1 AND h.DenKind <> 0"),
              0);
    // 車検 slips carry the vehicle's statutory costs, an agency fee and the
    // expiry after the issue day; no other slip has costs.
    EXPECT_GT(count("SELECT count(*) FROM f003.Syahead WHERE NyuukoKbnCode = 2"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead h JOIN f009.Car c ON c.CarCode = h.CarCode "
                    "WHERE h.NyuukoKbnCode = 2 AND (h.Jibai <> c.Jibai OR h.JyuZei <> c.JyuZei OR h.Insi <> c.Insi "
                    "OR h.Jibai = 0 OR h.Daiko = 0 OR h.Syaman <= h.HatuDate)"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead WHERE NyuukoKbnCode <> 2 AND SyoTot <> 0"), 0);
}

TEST_F(DemoSlipsTest, SlipsHaveTwoToFourItemLinesAndTheirVehiclesMileageGrows)
{
    ASSERT_GE(count("SELECT count(*) FROM f003.Syahead"), 30);
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead h WHERE (SELECT count(*) FROM f002.SyaJnl j "
                    "WHERE j.DenNo = h.DenNo) NOT BETWEEN 2 AND 4"),
              0);
    // Each line is one of the shop's items; the header sums them.
    EXPECT_EQ(count("SELECT count(*) FROM f002.SyaJnl j WHERE NOT EXISTS (SELECT 1 FROM f011.Meisai m "
                    "WHERE m.Meisai = j.Meisai)"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead h WHERE BuhiMeiTot <> (SELECT sum(Kingaku) FROM "
                    "f002.SyaJnl j WHERE j.DenNo = h.DenNo) OR KouMeiTot <> (SELECT sum(Koutin) FROM "
                    "f002.SyaJnl j WHERE j.DenNo = h.DenNo)"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead a JOIN f003.Syahead b ON a.CarCode = b.CarCode "
                    "AND a.HatuDate < b.HatuDate WHERE a.Km >= b.Km"),
              0);
    // Numbered in the order of their issue times.
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead a JOIN f003.Syahead b ON a.DenNo < b.DenNo "
                    "WHERE a.HatuDate > b.HatuDate"),
              0);
}

TEST_F(DemoSlipsTest, TheNextSlipTakesTheNumberAfterTheLastWritten)
{
    const long long last = count("SELECT max(DenNo) FROM f003.Syahead");
    ASSERT_GT(last, 0);
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead"), last) << "numbered from 1 without gaps";
    SlipNumberCounter counter(m_temp.path());
    EXPECT_EQ(counter.NextSlipNumber([](int) { return false; }), last + 1);
    SettingsStore settings(m_temp.path());
    ASSERT_TRUE(settings.LoadSettingsFile(SettingsFileId::General));
    EXPECT_EQ(settings.general().lastRecordedSlipNo, last);
}

TEST_F(DemoSlipsTest, TheVehicleHistoryListsTheCustomersVehiclesWithTheirSlips)
{
    kv::reports::VehicleHistorySelection selection;
    selection.kind = kv::reports::VehicleHistorySelection::kEveryKind;
    kv::reports::VehicleHistoryTable table(m_store, selection, DefaultSettings::makes().entries());
    ASSERT_TRUE(table.isOpen()) << table.lastError().description.toStdString();
    EXPECT_GE(table.vehicleCodes().size(), size_t(DemoData::kCustomers));
    // A heading line per vehicle, then its slips.
    EXPECT_EQ(table.rowCount(), int(table.vehicleCodes().size() + count("SELECT count(*) FROM f003.Syahead")));
}

TEST(DemoSlipsRounding, TaxesFollowTheFoldersRateAndRoundingAndTheIssuersOneRounding)
{
    // A rate of 10.05 %, whose tax of the agency fee has a fraction too,
    // rounded up to the yen; the shop an invoice issuer.
    TempFolder temp;
    writeDemo(temp.path(), [](SettingsStore& settings) {
        ASSERT_TRUE(settings.LoadSettingsFile(SettingsFileId::Rounding));
        settings.rounding().taxRate = 0.1005;
        settings.rounding().tax = {1, 0};
        ASSERT_TRUE(settings.SaveSettingsFile(SettingsFileId::Rounding));
        settings.invoiceIssuer().registrationNumber = QStringLiteral("T7000012050002");
        ASSERT_TRUE(settings.saveInvoiceIssuer());
    });
    DataStore store;
    ASSERT_TRUE(store.open(temp.path()));
    auto count = [&](const QByteArray& sql) { return scalar(store.mainConnection(), sql); };
    ASSERT_GE(count("SELECT count(*) FROM f003.Syahead"), 30);
    // Rounded up, not cut off: most slips have a fraction to round.
    EXPECT_GT(count("SELECT count(*) FROM f003.Syahead WHERE BuhiKouTot * 1005 % 10000 <> 0"), 10);
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead WHERE BuhiKouZei <> (BuhiKouTot * 1005 + 9999) / 10000"), 0);
    // Once per rate: parts, labour and the taxed fee taxed as one sum,
    // where rounding each apart would have billed a yen more.
    const QByteArray taxedFee = "(Daiko * DaikoZeiFlag)";
    EXPECT_GT(count("SELECT count(*) FROM f003.Syahead WHERE (BuhiKouTot * 1005 + 9999) / 10000 + (" + taxedFee
                    + " * 1005 + 9999) / 10000 <> ((BuhiKouTot + " + taxedFee + ") * 1005 + 9999) / 10000"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead WHERE BuhiKouZei + SyoZei <> ((BuhiKouTot + " + taxedFee
                    + ") * 1005 + 9999) / 10000"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead WHERE Tot <> BuhiTot + KouTot + BuhiKouZei + SyoTot + SyoZei "
                    "OR Seikyu <> Tot - Azu OR BuhiTot <> BuhiMeiTot - BuhiNebi"),
              0);
    // A percentage discount in hundredths of a percent, cut off to the yen.
    EXPECT_GT(count("SELECT count(*) FROM f003.Syahead WHERE BuhiNebiPer > 0 AND BuhiMeiTot > 0"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM f003.Syahead WHERE BuhiNebi <> BuhiMeiTot * BuhiNebiPer / 10000"), 0);
}

TEST(DemoSlipsDates, TheSameDayWritesTheSameSlips)
{
    TempFolder first;
    TempFolder second;
    writeDemo(first.path(), [](SettingsStore&) {});
    writeDemo(second.path(), [](SettingsStore&) {});
    const QByteArray digest = "SELECT group_concat(DenNo || ':' || CarCode || ':' || HatuDate || ':' || Km || ':' "
                              "|| Seikyu, ',') FROM f003.Syahead";
    DataStore a;
    DataStore b;
    ASSERT_TRUE(a.open(first.path()));
    ASSERT_TRUE(b.open(second.path()));
    const QStringList one = kv::test::column(a.mainConnection(), digest);
    EXPECT_FALSE(one.value(0).isEmpty());
    EXPECT_EQ(one, kv::test::column(b.mainConnection(), digest));
}
