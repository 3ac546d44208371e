// The cost tables stored in a data folder, and the CSV import's refusals:
// a refused table leaves the stored rows as they were.

#include "../EngineTestFolder.h"

#include "common/Cp932.h"
#include "data/costs/CostCsv.h"
#include "data/costs/CostStore.h"
#include "data/costs/VehicleCosts.h"
#include "data/engine/DayNumber.h"
#include "data/settings/DefaultSettings.h"
#include "data/settings/SettingsList.h"

using namespace kv::data;

namespace {

struct CostFolder : kv::test::EngineTestFolder {
    CostStore costs{connection};
    CostFolder() { EXPECT_EQ(costs.ensureTables(), QString()); }
    size_t count() { return costs.rows().value_or(std::vector<CostRow>{}).size(); }
};

const QString kHeading = CostCsv::heading() + u'\n';

} // namespace

TEST(CostStore, aNewFolderGetsTheShippedRowsOnce)
{
    CostFolder f;
    const size_t shipped = CostStore::shippedRows().size();
    EXPECT_GT(shipped, 60u);
    EXPECT_EQ(f.count(), shipped);
    EXPECT_EQ(f.costs.ensureTables(), QString());
    EXPECT_EQ(f.count(), shipped);
    EXPECT_EQ(f.costs.settings(), CostSettings{});
}

TEST(CostStore, importAddsEveryRowOrNone)
{
    CostFolder f;
    const size_t before = f.count();
    const QString good = kHeading
        + QStringLiteral("自賠責,2026-04-01,本土,,小型,25,,,,,19000\n"
                         "検査手数料,2026/04/01,,持込,軽,,,,,,2300\n");
    // CP932 as a shop's spreadsheet writes it.
    const CostCsv::Result read = CostCsv::read(kv::cp932::encode(good));
    ASSERT_EQ(read.refusal, QString());
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[1].from, QDate(2026, 4, 1));
    EXPECT_EQ(f.costs.import(read.rows), QString());
    EXPECT_EQ(f.count(), before + 2);

    // The same start again overlaps what is stored now: nothing of it lands.
    const QString again = kHeading
        + QStringLiteral("自賠責,2026-05-01,本土,,普通,25,,,,,19000\n"
                         "自賠責,2026-04-01,本土,,小型,25,,,,,19500\n");
    const CostCsv::Result second = CostCsv::read(again.toUtf8());
    ASSERT_EQ(second.refusal, QString());
    EXPECT_TRUE(f.costs.import(second.rows).contains(QStringLiteral("重複")));
    EXPECT_EQ(f.count(), before + 2);
}

TEST(CostStore, badLinesAreRefusedWithTheirLine)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"自賠責,2026-04-01,本土,,小型,25,,,,,-1", "2行目: 金額に負の値は入力できません！"},
        {"自賠責,2026-04-01,本土,,大型,25,,,,,100", "2行目: 区分「大型」は不明です！"},
        {"自賠責,2026-04-01,火星,,小型,25,,,,,100", "2行目: 地域「火星」は不明です！"},
        {"自賠責,2026-13-01,本土,,小型,25,,,,,100", "2行目: 適用開始日「2026-13-01」が異常です！"},
        {"重量税,2026-04-01,,,小型,,1500,13,1,2,100", "2行目: エコの行の経年は0です！"},
        {"印紙,2026-04-01,,,小型,,,,,,100", "2行目: 表「印紙」は不明です！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const CostCsv::Result r = CostCsv::read((kHeading + QString::fromUtf8(c.line)).toUtf8());
        EXPECT_EQ(r.refusal, QString::fromUtf8(c.expected));
        EXPECT_TRUE(r.rows.empty());
    }
    // Two rows of one key from one day in a single file.
    const CostCsv::Result twice = CostCsv::read(
        (kHeading + QStringLiteral("検査手数料,2026-04-01,,持込,軽,,,,,,2300\n"
                                   "検査手数料,2026-04-01,,持込,軽,,,,,,2400\n"))
            .toUtf8());
    EXPECT_TRUE(twice.refusal.contains(QStringLiteral("重複")));
    EXPECT_TRUE(twice.rows.empty());
}

TEST(CostStore, rowsSettingsAndEcoFlagsRoundTrip)
{
    CostFolder f;
    std::vector<CostRow> rows = *f.costs.rows();
    CostRow changed = rows.front();
    changed.amount = 12345;
    EXPECT_EQ(f.costs.write(changed), QString());
    CostRow negative = changed;
    negative.amount = -5;
    EXPECT_EQ(f.costs.write(negative), QStringLiteral("金額に負の値は入力できません！"));
    // A second row on the day of a stored one would overlap it.
    CostRow copy = changed;
    copy.id = 0;
    EXPECT_TRUE(f.costs.write(copy).contains(QStringLiteral("重複")));
    rows = *f.costs.rows();
    EXPECT_EQ(rows.front().amount, 12345);
    EXPECT_EQ(rows.size(), CostStore::shippedRows().size());

    const CostSettings island{CostArea::Islands, InspectionPath::BroughtIn, InsuranceTerm::Months24};
    EXPECT_EQ(f.costs.writeSettings(island), QString());
    EXPECT_EQ(f.costs.settings(), island);

    EXPECT_FALSE(f.costs.isEco(7));
    EXPECT_EQ(f.costs.setEco(7, true), QString());
    EXPECT_TRUE(f.costs.isEco(7));
    EXPECT_EQ(f.costs.setEco(7, false), QString());
    EXPECT_FALSE(f.costs.isEco(7));
}

// A folder written before the shop chose its months of insurance keeps its
// area and path and takes the months by the expiry until it chooses.
TEST(CostStore, anOlderFolderGetsTheMonthsOfInsuranceColumn)
{
    CostFolder f;
    f.sql("DROP TABLE StatutoryCostSettings;"
          "CREATE TABLE StatutoryCostSettings (ID INTEGER PRIMARY KEY CHECK (ID = 1),"
          " Area INTEGER NOT NULL, Path INTEGER NOT NULL);"
          "INSERT INTO StatutoryCostSettings VALUES (1, 2, 1)");
    const size_t rows = f.count();
    EXPECT_EQ(f.costs.ensureTables(), QString());
    EXPECT_EQ(f.costs.settings(),
              (CostSettings{CostArea::Okinawa, InspectionPath::BroughtIn, InsuranceTerm::ByExpiry}));
    EXPECT_EQ(f.count(), rows) << "no second seeding";
    const CostSettings chosen{CostArea::Okinawa, InspectionPath::BroughtIn, InsuranceTerm::Months25};
    EXPECT_EQ(f.costs.writeSettings(chosen), QString());
    EXPECT_EQ(f.costs.settings(), chosen);
    EXPECT_EQ(f.costs.ensureTables(), QString()) << "the column is added once";
}

// A 小型 passenger car of 1.2 t first registered in June 2013 on the shipped
// rows: at 12 years 24,600 of weight tax, at 13 years 34,200.
TEST(VehicleCosts, theNextInspectionIsOnTheExpiryWhileItRunsAndTheMonthsAreTheShops)
{
    CostFolder f;
    const SettingsList classes = DefaultSettings::vehicleClasses();
    const SettingsList uses = DefaultSettings::vehicleUses();
    VehicleCosts costs(f.connection, classes, uses);
    const QDate today(2026, 5, 1);
    CarRow car;
    car.m_CarCode = 7;
    car.m_Syubetu = int(classes.entries().indexOf(QStringLiteral("小型")));
    car.m_Youto = int(uses.entries().indexOf(QStringLiteral("乗用")));
    car.m_Jiei = 1;
    car.m_Jyuryo = 1200;
    car.m_Syonen = toDayNumber(QDate(2013, 6, 1));
    car.m_Syaman = toDayNumber(QDate(2026, 6, 30));

    struct Case {
        InsuranceTerm term;
        QDate expiry;
        std::optional<bool> eco;
        int insurance;
        int weightTax;
        const char* why;
    };
    const Case cases[] = {
        {InsuranceTerm::ByExpiry, QDate(2026, 6, 30), {}, 18160, 34200,
         "inspected before the expiry, 13 years old on it"},
        {InsuranceTerm::ByExpiry, QDate(2026, 4, 30), {}, 17650, 24600,
         "lapsed: today, the old insurance gone"},
        {InsuranceTerm::ByExpiry, QDate(), {}, 17650, 24600, "no expiry: today"},
        {InsuranceTerm::ByExpiry, QDate(2026, 6, 30), true, 18160, 15000, "the eco box as ticked"},
        {InsuranceTerm::Months24, QDate(2026, 6, 30), {}, 17650, 34200, "the shop's 24 months"},
        {InsuranceTerm::Months25, QDate(2026, 4, 30), {}, 18160, 24600, "the shop's 25 months"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_EQ(f.costs.writeSettings({CostArea::Mainland, InspectionPath::Designated, c.term}),
                  QString());
        car.m_Syaman = c.expiry.isValid() ? toDayNumber(c.expiry) : kEmptyDate;
        const auto next = costs.nextInspection(car, today, c.eco);
        ASSERT_TRUE(next) << costs.lastMessage().toStdString();
        EXPECT_EQ(next->insurance.amount, c.insurance);
        EXPECT_EQ(next->weightTax.amount, c.weightTax);
        EXPECT_EQ(next->inspectionFee.amount, 1800);
    }

    // On a slip's date: the months the shop's choice gives, the stored eco flag.
    car.m_Syaman = toDayNumber(QDate(2026, 6, 30));
    ASSERT_EQ(f.costs.setEco(7, true), QString());
    ASSERT_EQ(f.costs.writeSettings({}), QString());
    EXPECT_EQ(costs.insuranceMonths(car, today), 25);
    EXPECT_EQ(costs.insuranceMonths(car, QDate(2026, 6, 30)), 24);
    EXPECT_EQ(costs.quote(car, today)->insurance.amount, 18160);
    EXPECT_EQ(costs.quote(car, today)->weightTax.amount, 15000);
    ASSERT_EQ(f.costs.writeSettings({CostArea::Mainland, InspectionPath::Designated,
                                     InsuranceTerm::Months24}),
              QString());
    EXPECT_EQ(costs.insuranceMonths(car, today), 24);
    EXPECT_EQ(costs.quote(car, today)->insurance.amount, 17650);
}
