// The vehicle list dialogs driven through their fields and buttons: the
// vehicles past their inspection to PDF, those whose insurance expires to
// CSV, each refusing a wrong month with its own message; the vehicle
// history by customers and by vehicles, on paper as in its CSV file.

#include "HistoryShop.h"
#include "ListDialogFixture.h"
#include "controls/CNumericEditEx.h"
#include "controls/CEditEx.h"
#include "data/engine/DayNumber.h"
#include "reports/ui/CDPrintHoman.h"
#include "reports/ui/CDPrintMinyuuko.h"
#include "reports/ui/CDPrintSyare.h"
#include "reports/ui/ReportFields.h"
#include "support/VehicleBuilder.h"

#include <QComboBox>
#include <QRegularExpression>

#include <algorithm>

using namespace kv::reports;
using namespace kv::test;

namespace {

class VehicleListDialogs : public ListDialogs {
protected:
    void vehicle(int code, int owner, const QString& name, VehicleBuilder built)
    {
        CustomerBuilder(owner).name(name).insertInto(doc->store());
        built.owner(owner).chassis(QStringLiteral("C-%1").arg(code)).insertInto(doc->store());
    }
};

// The vehicle codes of a CSV file, in its order (the sixth column).
std::vector<QString> vehicleCodes(const std::vector<QStringList>& rows)
{
    std::vector<QString> codes;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].size() > 5)
            codes.push_back(rows[i][5]);
    }
    return codes;
}

} // namespace

TEST_F(VehicleListDialogs, OverdueInspectionsBeforeTheBaseMonthToPdf)
{
    vehicle(11, 1, u("青木商店"), VehicleBuilder(11).inspectionExpiry(QDate(2025, 3, 31)));
    vehicle(12, 2, u("加藤工業"), VehicleBuilder(12).inspectionExpiry(QDate(2025, 4, 1)));
    vehicle(13, 3, u("佐藤運送"), VehicleBuilder(13).inspectionExpiry(QDate(2020, 6, 1)));

    auto* dialog = new CDPrintMinyuuko(setup);
    show(dialog);
    EXPECT_EQ(dialog->monthField()->text(), ReportFields::monthText(QDate::currentDate()));

    // A month that does not exist is cleared on leaving; printing an empty
    // month is refused on the field.
    typeInto(dialog->monthField(), "2513");
    EXPECT_EQ(folder.messages.messages(), QStringList{u("年月日が異常です！")});
    EXPECT_TRUE(dialog->monthField()->text().isEmpty());
    folder.messages.clear();
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("年月日が異常です！")});
    EXPECT_EQ(QApplication::focusWidget(), dialog->monthField());

    // 25/04: every inspection expired before 2025-04-01, never on that day.
    folder.messages.clear();
    typeInto(dialog->monthField(), "2504");
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    EXPECT_EQ(printers.suggestedName, u("車検未入庫車輌一覧.pdf"));
    const PdfWords words = PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(words.ok) << words.error.toStdString();
    ASSERT_EQ(words.pages.size(), 1u);
    EXPECT_FALSE(words.find(1, u("車検未入庫車輌一覧")).empty());
    EXPECT_FALSE(words.find(1, u("青木商店")).empty());
    EXPECT_FALSE(words.find(1, u("佐藤運送")).empty());
    EXPECT_TRUE(words.find(1, u("加藤工業")).empty());

    // An earlier month finds nothing.
    typeInto(dialog->monthField(), "2001");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("該当データが存在しません！")});
    dialog->close();
}

TEST_F(VehicleListDialogs, InsuranceExpiringWithinTheMonthsToCsv)
{
    vehicle(21, 1, u("青木商店"), VehicleBuilder(21).insuranceExpiry(QDate(2025, 5, 31)).set(
                                     &CDaoCarSet::m_Homan, kv::data::toDayNumber(QDate(2025, 5, 31), QTime(18, 0))));
    vehicle(22, 2, u("加藤工業"), VehicleBuilder(22).insuranceExpiry(QDate(2025, 6, 1)));
    vehicle(23, 3, u("佐藤運送"), VehicleBuilder(23).insuranceExpiry(QDate(2025, 4, 1)));
    vehicle(24, 4, u("田中商会"), VehicleBuilder(24).insuranceExpiry(QDate(2025, 3, 31)));

    auto* dialog = new CDPrintHoman(setup);
    show(dialog);
    const QString next = ReportFields::monthText(QDate::currentDate().addMonths(1));
    EXPECT_EQ(dialog->startField()->text(), next);
    EXPECT_EQ(dialog->endField()->text(), next);

    // The end month before the start is refused on the start.
    typeInto(dialog->startField(), "2505");
    typeInto(dialog->endField(), "2504");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("終了日付が開始日付より小さくなっています！")});
    EXPECT_EQ(QApplication::focusWidget(), dialog->startField());

    // 25/04 to 25/05: through the whole of 31 May, in expiry order.
    folder.messages.clear();
    typeInto(dialog->startField(), "2504");
    typeInto(dialog->endField(), "2505");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    EXPECT_EQ(chooser.suggested, u("任意保険満期予定車輌一覧.csv"));
    const std::vector<QStringList> rows = readCsv(chooser.path);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].value(0), u("任意保険満期"));
    EXPECT_EQ(vehicleCodes(rows), (std::vector<QString>{"23", "21"}));

    // Nothing expires in 2024: this list's own message, on paper too.
    typeInto(dialog->startField(), "2401");
    typeInto(dialog->endField(), "2412");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(),
              (QStringList{u("該当するデータが存在しません！"), u("該当するデータが存在しません！")}));
    dialog->close();
}

namespace {

// The slip numbers of a CSV file of the vehicle history, in its order.
QStringList csvSlipNumbers(const std::vector<QStringList>& rows)
{
    QStringList numbers;
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].size() > 5 && !rows[i][5].isEmpty())
            numbers << rows[i][5];
    return numbers;
}

// The slip numbers a page of the PDF shows, top to bottom (those of the
// tests are below 100000, unlike the codes of the heading).
QStringList pdfSlipNumbers(const PdfWords& words, int page)
{
    std::vector<PdfWord> found;
    const QRegularExpression number(QStringLiteral("^0\\d{5}$"));
    for (const PdfWord& word : words.words)
        if (word.page == page && number.match(word.text).hasMatch())
            found.push_back(word);
    std::sort(found.begin(), found.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
    QStringList numbers;
    for (const PdfWord& word : found)
        numbers << word.text;
    return numbers;
}

} // namespace

TEST_F(VehicleListDialogs, VehicleHistoryByCustomersAndByVehiclesOnPaperAsInCsv)
{
    writeHistoryShop(doc->store());
    auto* dialog = new CDPrintSyare(setup);
    show(dialog);
    EXPECT_TRUE(dialog->byCustomersButton()->isChecked());
    EXPECT_TRUE(dialog->customers()->codeFromField()->isEnabled());
    EXPECT_FALSE(dialog->vehicles()->fromField()->isEnabled());
    EXPECT_EQ(dialog->kindBox()->currentText(), u("納品書"));

    // By customers, delivery notes: to PDF and to CSV alike.
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    EXPECT_EQ(printers.suggestedName, u("車歴一覧.pdf"));
    EXPECT_EQ(chooser.suggested, u("車歴一覧.csv"));
    PdfWords words = PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(words.ok) << words.error.toStdString();
    ASSERT_EQ(words.pages.size(), 1u);
    std::vector<QStringList> rows = readCsv(chooser.path);
    const QStringList byCustomers{"000104", "000102", "000101", "000105"};
    EXPECT_EQ(csvSlipNumbers(rows), byCustomers);
    EXPECT_EQ(pdfSlipNumbers(words, 1), byCustomers);
    EXPECT_FALSE(words.find(1, "67,000").empty()); // the total
    EXPECT_FALSE(words.find(1, u("和田商店")).empty());
    EXPECT_FALSE(words.find(1, "2022/03/03").empty()) << "the issue date whole";

    // By vehicles: the range is checked on its start.
    press(dialog->byVehiclesButton());
    EXPECT_FALSE(dialog->customers()->codeFromField()->isEnabled());
    ASSERT_TRUE(dialog->vehicles()->fromField()->isEnabled());
    typeInto(dialog->vehicles()->fromField(), "16");
    typeInto(dialog->vehicles()->toField(), "15");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("終了車輌ｺｰﾄﾞが開始車輌ｺｰﾄﾞより小さくなっています！")});
    EXPECT_EQ(QApplication::focusWidget(), dialog->vehicles()->fromField());

    // Vehicles 10 to 17, every slip; the placeholder vehicle never.
    folder.messages.clear();
    typeInto(dialog->vehicles()->fromField(), "10");
    typeInto(dialog->vehicles()->toField(), "17");
    dialog->kindBox()->setFocus();
    for (int entry = 0; entry < 4; ++entry)
        QTest::keyClick(dialog->kindBox(), Qt::Key_Down);
    EXPECT_EQ(dialog->kindBox()->currentText(), u("全伝票"));
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    rows = readCsv(chooser.path);
    const QStringList byVehicles{"000105", "000104", "000102", "000103", "000101", "000106", "000107", "000109"};
    EXPECT_EQ(csvSlipNumbers(rows), byVehicles);
    words = PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(words.ok);
    EXPECT_EQ(pdfSlipNumbers(words, 1), byVehicles);

    // Only work orders: none.
    QTest::keyClick(dialog->kindBox(), Qt::Key_Up);
    QTest::keyClick(dialog->kindBox(), Qt::Key_Up);
    QTest::keyClick(dialog->kindBox(), Qt::Key_Up);
    EXPECT_EQ(dialog->kindBox()->currentText(), u("作業指示書"));
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("該当データが存在しません！")});
    dialog->close();
}

TEST_F(VehicleListDialogs, VehicleHistoryGoesOnUnderItsHeadingOnTheNextPage)
{
    writeHistoryShop(doc->store());
    // 40 delivery notes of 田中's vehicle: 37 under its heading on page 1,
    // the heading again over the last 3 on page 2.
    for (int slip = 0; slip < 40; ++slip)
        SlipHeaderBuilder(500 + slip, 14, 0, QDate(2020, 1, 1).addDays(slip)).total(100).insertInto(doc->store());
    auto* dialog = new CDPrintSyare(setup);
    show(dialog);
    press(dialog->byVehiclesButton());
    typeInto(dialog->vehicles()->fromField(), "14");
    typeInto(dialog->vehicles()->toField(), "14");
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    const PdfWords words = PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(words.ok) << words.error.toStdString();
    ASSERT_EQ(words.pages.size(), 2u);
    EXPECT_EQ(pdfSlipNumbers(words, 1).size(), 37);
    EXPECT_EQ(pdfSlipNumbers(words, 2), (QStringList{"000537", "000538", "000539"}));
    EXPECT_FALSE(words.find(2, u("田中商会")).empty());
    EXPECT_FALSE(words.find(2, "4,000").empty());
    dialog->close();
}
