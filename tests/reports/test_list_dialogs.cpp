// The list report dialogs driven through their fields and buttons: the
// billing list to PDF with its options kept in the profile, the ledger of a
// closing day to CSV with the same lines as its printout, the receivables
// to CSV read back as a spreadsheet reads it, and the PDF's totals equal to
// the CSV's; the first registration list narrowed by a model taken from its
// pick list.

#include "ListDialogFixture.h"
#include "reports/ui/CDPrintMoto.h"
#include "reports/ui/CDPrintMotoKokRank.h"
#include "reports/ui/CDPrintSeikyu.h"
#include "reports/ui/CDPrintSyonen.h"
#include "reports/ui/CDPrintUriZan.h"
#include "controls/CListCtrlEx.h"
#include "controls/CNumericEditEx.h"
#include "data/settings/UserProfile.h"
#include "masters/CRefFrame.h"
#include "reports/ui/LedgerPeriodGroup.h"
#include "reports/ui/ReportRangeGroups.h"
#include "support/VehicleBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <set>

using namespace kv::reports;
using namespace kv::test;

namespace {

// The printed lines of a page: its words from left to right, those of one
// line standing at the same height.
QStringList printedLines(const PdfWords& words, int page)
{
    std::vector<PdfWord> onPage;
    for (const PdfWord& word : words.words) {
        if (word.page == page)
            onPage.push_back(word);
    }
    std::sort(onPage.begin(), onPage.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.box.center().y() < b.box.center().y();
    });
    std::vector<std::vector<PdfWord>> lines;
    for (const PdfWord& word : onPage) {
        if (lines.empty() || word.box.center().y() - lines.back().front().box.center().y() > 10)
            lines.emplace_back();
        lines.back().push_back(word);
    }
    QStringList texts;
    for (std::vector<PdfWord>& line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        QStringList parts;
        for (const PdfWord& word : line)
            parts << word.text;
        // The reader gives the wave dash for the full-width tilde printed.
        texts << parts.join(u' ').replace(QChar(0x301C), QChar(0xFF5E));
    }
    return texts;
}

// A CSV line as the printout shows it: amounts grouped, empty cells gone.
QString asPrinted(const QStringList& fields, const std::set<int>& amountColumns)
{
    QStringList parts;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].isEmpty())
            continue;
        parts << (amountColumns.count(i) ? QLocale(QLocale::English).toString(fields[i].toLongLong()) : fields[i]);
    }
    return parts.join(u' ');
}

// The vehicle codes (10 to 19) of the first registration list's CSV file.
QStringList listedVehicles(CDPrintSyonen* dialog, const QString& csvPath)
{
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    QStringList listed;
    const std::vector<QStringList> rows = readCsv(csvPath);
    // Cells of two lines split a record; its first line starts with the
    // vehicle code.
    for (size_t i = 1; i < rows.size(); ++i) {
        if (QRegularExpression(QStringLiteral("^1[0-9]$")).match(rows[i].first()).hasMatch())
            listed << rows[i].first();
    }
    return listed;
}

} // namespace

TEST_F(ListDialogs, LedgerOfAClosingDayListsTheCustomersRowsAndBalancesAsPrinted)
{
    JobCategoryBuilder(u("一般整備"), 4).insertInto(doc->store());
    JobCategoryBuilder(u("入金"), 99).insertInto(doc->store());
    customer(1, u("青木商店"), u("ｱｵｷ"), 20, 10000);
    customer(2, u("加藤工業"), u("ｶﾄｳ"), 20, 0);   // nothing to list
    customer(3, u("佐藤運送"), u("ｻﾄｳ"), 25, 700); // closes on another day
    customer(5, u("鈴木"), u("ｽｽﾞｷ"), 20, -300);   // a balance only
    LedgerBuilder(1, QDate(2025, 2, 20)).sale(2000).insertInto(doc->store());
    LedgerBuilder(1, QDate(2025, 2, 21))
        .sale(5000)
        .category(1)
        .set(&CDaoToriJnlSet::m_DenFlag, 1)
        .set(&CDaoToriJnlSet::m_DenNo, 31)
        .insertInto(doc->store());
    LedgerBuilder(1, QDate(2025, 3, 20)).payment(10000).category(2).insertInto(doc->store());
    LedgerBuilder(1, QDate(2025, 3, 21)).sale(9).insertInto(doc->store());
    LedgerBuilder(3, QDate(2025, 3, 1)).sale(40).insertInto(doc->store());

    auto* dialog = new CDPrintMoto(setup);
    show(dialog);
    EXPECT_EQ(dialog->windowTitle(), u("元帳"));
    EXPECT_TRUE(dialog->period()->closingModeButton()->isChecked());
    // Closing day 20 for 25/03/20: 2025-02-21 to 2025-03-20, the greyed
    // start showing the day it takes.
    typeInto(dialog->period()->closingDayField(), "20");
    typeInto(dialog->period()->endField(), "250320");
    EXPECT_FALSE(dialog->period()->startField()->isEnabled());
    EXPECT_EQ(dialog->period()->startField()->text(), "25/02/21");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    EXPECT_EQ(chooser.suggested, u("元帳.csv"));

    std::vector<QStringList> rows = readCsv(chooser.path);
    const std::vector<QStringList> expected{
        {u("顧客ｺｰﾄﾞ"), u("顧客名"), u("日付"), u("伝票番号"), u("入庫区分"), u("摘要"), u("売上"), u("入金"), u("残高")},
        {"1", u("青木商店"), "", "", u("前回繰越"), "", "", "", "12000"},
        {"1", u("青木商店"), "2025/02/21", "000031", u("一般整備"), "", "5000", "0", "17000"},
        {"1", u("青木商店"), "2025/03/20", "", u("入金"), "", "0", "10000", "7000"},
        {"5", u("鈴木"), "", "", u("前回繰越"), "", "", "", "-300"},
    };
    while (!rows.empty() && rows.back() == QStringList{QString()})
        rows.pop_back();
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << i;

    // The printout holds the same lines between its column titles and its
    // totals, which sum the sales, the receipts and the balances.
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    EXPECT_EQ(printers.suggestedName, u("元帳.pdf"));
    const PdfWords words = PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(words.ok) << words.error.toStdString();
    ASSERT_EQ(words.pages.size(), 1u);
    const QStringList printed = printedLines(words, 1);
    const qsizetype titles = printed.indexOf(rows[0].join(u' '));
    ASSERT_GE(titles, 0) << printed.join(u'|').toStdString();
    const std::set<int> amounts{6, 7, 8};
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(printed.value(titles + qsizetype(i)), asPrinted(rows[i], amounts)) << i;
    EXPECT_EQ(printed.value(titles + qsizetype(rows.size())), u("合計 5,000 10,000 6,700"));
    EXPECT_TRUE(printed.contains(u("顧客ｺｰﾄﾞ 1 ～ 999999 締日 20"))) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(u("期間 2025/02/21 ～ 2025/03/20")));

    // 38 lines a page: the 39th begins the next, the totals under it.
    for (int sale = 0; sale < 35; ++sale)
        LedgerBuilder(1, QDate(2025, 3, 1)).sale(1).insertInto(doc->store());
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    const PdfWords pages = PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(pages.ok) << pages.error.toStdString();
    ASSERT_EQ(pages.pages.size(), 2u);
    const QStringList second = printedLines(pages, 2);
    const qsizetype last = second.indexOf(u("5 鈴木 前回繰越 -300"));
    ASSERT_GE(last, 0) << second.join(u'|').toStdString();
    EXPECT_EQ(second.value(last + 1), u("合計 5,035 10,000 6,735"));
    EXPECT_EQ(second.value(last - 1), rows[0].join(u' '));

    // A closing day nobody closes on: nothing, and no file.
    QFile::remove(chooser.path);
    typeInto(dialog->period()->closingDayField(), "15");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), (QStringList{u("該当データが存在しません！"), u("該当データが存在しません！")}));
    EXPECT_FALSE(QFile::exists(chooser.path));

    // A customer of the day without a balance record stops the report.
    folder.messages.clear();
    CustomerBuilder(4).name(u("田中")).reading(u("ﾀﾅｶ")).set(&CDaoKokSet::m_Shime3, 20).insertInto(doc->store());
    typeInto(dialog->period()->closingDayField(), "20");
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), (QStringList{u("該当残高が存在しません！"), u("該当残高が存在しません！")}));
    dialog->close();
}

TEST_F(ListDialogs, BillingListForAClosingDayToPdf)
{
    customer(1, u("青木商店"), u("ｱｵｷ"), 20, 10000);
    customer(2, u("加藤工業"), u("ｶﾄｳ"), 20, 3000);
    customer(3, u("佐藤運送"), u("ｻﾄｳ"), 25, 700);
    LedgerBuilder(1, QDate(2025, 3, 1)).sale(5000).insertInto(doc->store());
    LedgerBuilder(1, QDate(2025, 3, 5)).payment(10000).insertInto(doc->store());
    QSettings profile(folder.folder.path() + "/profile.ini", QSettings::IniFormat);
    profile.setValue("PrintSeikyu/Meisai", 0);

    auto* dialog = new CDPrintSeikyu(setup, &profile);
    show(dialog);
    EXPECT_FALSE(dialog->salesOption()->isChecked());
    EXPECT_TRUE(dialog->amountOption()->isChecked());

    // Period mode: an end before the start is refused on the start.
    press(dialog->period()->periodModeButton());
    typeInto(dialog->period()->startField(), "250321");
    typeInto(dialog->period()->endField(), "250320");
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("終了日付が開始日付より小さくなっています！")});
    EXPECT_EQ(QApplication::focusWidget(), dialog->period()->startField());

    // Closing day 20 for 25/03/20: 2025-02-21 to 2025-03-20.
    folder.messages.clear();
    press(dialog->period()->closingModeButton());
    typeInto(dialog->period()->closingDayField(), "20");
    press(dialog->salesOption());
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    EXPECT_EQ(printers.suggestedName, u("請求一覧.pdf"));
    EXPECT_EQ(profile.value("PrintSeikyu/Meisai").toInt(), 1);
    EXPECT_EQ(profile.value("PrintSeikyu/Seikyu").toInt(), 1);

    // Both options: only 青木 has sales and an amount.
    kv::test::PdfWords words = kv::test::PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(words.ok) << words.error.toStdString();
    ASSERT_EQ(words.pages.size(), 1u);
    EXPECT_FALSE(words.find(1, u("青木商店")).empty());
    EXPECT_TRUE(words.find(1, u("加藤工業")).empty());
    EXPECT_FALSE(words.find(1, u("2025/02/21")).empty());
    EXPECT_FALSE(words.find(1, "5,000").empty());

    // The amount alone: 加藤 too, never 佐藤 who closes on the 25th.
    press(dialog->salesOption());
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    words = kv::test::PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(words.ok);
    EXPECT_FALSE(words.find(1, u("加藤工業")).empty());
    EXPECT_TRUE(words.find(1, u("佐藤運送")).empty());
    EXPECT_FALSE(words.find(1, "8,000").empty());
    dialog->close();
}

TEST_F(ListDialogs, ReceivablesToCsvHoldTheRowsAndTotalsOfThePrintedList)
{
    customer(1, u("青木商店"), u("ｻ"), 0, 1000);
    customer(2, u("加藤, 工業"), u("ｱ"), 0, 0);
    customer(3, u("佐藤\"運送\""), u("ｶ"), 0, -250);
    LedgerBuilder(1, QDate(2025, 3, 1)).sale(1'234'567).insertInto(doc->store());
    LedgerBuilder(2, QDate(2025, 3, 2)).sale(800).insertInto(doc->store());
    LedgerBuilder(2, QDate(2025, 4, 2)).sale(9).insertInto(doc->store());

    auto* dialog = new CDPrintUriZan(setup);
    show(dialog);
    press(dialog->readingOrderButton());
    typeInto(dialog->endField(), "250331");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    EXPECT_EQ(chooser.suggested, u("売掛残金一覧.csv"));

    const std::vector<QStringList> rows = readCsv(chooser.path);
    const std::vector<QStringList> expected{
        {u("顧客ｺｰﾄﾞ"), u("顧客名"), u("売掛残金")},
        {"2", u("加藤, 工業"), "800"},
        {"3", u("佐藤\"運送\""), "-250"},
        {"1", u("青木商店"), "1235567"},
    };
    ASSERT_GE(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << i;

    // The UTF-8 choice writes the same rows behind a byte-order mark.
    dialog->utf8Box()->setChecked(true);
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    QFile written(chooser.path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.read(3), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(readCsv(chooser.path, QStringLiteral("utf-8-sig")), rows);
    dialog->utf8Box()->setChecked(false);

    // The printed list's total is the sum of the CSV's amounts.
    qint64 sum = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].size() == 3 && !rows[i][0].isEmpty())
            sum += rows[i][2].toLongLong();
    }
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    const kv::test::PdfWords words = kv::test::PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(words.ok) << words.error.toStdString();
    EXPECT_EQ(sum, 1'236'117);
    EXPECT_FALSE(words.find(1, QLocale(QLocale::English).toString(sum)).empty());

    // A customer without a balance record stops both ways out.
    CustomerBuilder(4).name(u("田中")).reading(u("ﾀﾅｶ")).insertInto(doc->store());
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("該当残高が存在しません！")});
    dialog->close();
}

TEST_F(ListDialogs, RankingListsReferrersByTheirCustomersAndTheirSalesInThePeriod)
{
    CustomerBuilder(1).name(u("青木商店")).insertInto(doc->store());
    CustomerBuilder(2).name(u("加藤"), u("工業")).insertInto(doc->store());
    CustomerBuilder(3).name(u("佐藤")).referrer(1).insertInto(doc->store());
    CustomerBuilder(4).name(u("鈴木")).referrer(1).insertInto(doc->store());
    CustomerBuilder(5).name(u("高橋")).referrer(2).insertInto(doc->store());
    CustomerBuilder(6).name(u("田中")).referrer(2).insertInto(doc->store());
    CustomerBuilder(7).name(u("伊藤")).referrer(2).insertInto(doc->store());
    // One referring itself introduces nobody.
    CustomerBuilder(8).name(u("渡辺")).referrer(8).insertInto(doc->store());
    LedgerBuilder(3, QDate(2025, 3, 1)).sale(5000).insertInto(doc->store());
    LedgerBuilder(5, QDate(2025, 3, 31)).sale(100).insertInto(doc->store());
    // Outside the period: not counted.
    LedgerBuilder(4, QDate(2025, 4, 1)).sale(90000).insertInto(doc->store());
    LedgerBuilder(6, QDate(2025, 2, 28)).sale(90000).insertInto(doc->store());

    auto* dialog = new CDPrintMotoKokRank(setup);
    show(dialog);
    typeInto(dialog->startField(), "250301");
    typeInto(dialog->endField(), "250331");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    EXPECT_EQ(chooser.suggested, u("紹介元顧客ランキング.csv"));
    std::vector<QStringList> rows = readCsv(chooser.path);
    const QStringList heading{u("順位"), u("顧客ｺｰﾄﾞ"), u("顧客名"), u("紹介件数"), u("売上金額")};
    const std::vector<QStringList> byCount{
        heading, {"1", "2", u("加藤 工業"), "3", "0"}, {"2", "1", u("青木商店"), "2", "0"}};
    ASSERT_GE(rows.size(), byCount.size());
    for (size_t i = 0; i < byCount.size(); ++i)
        EXPECT_EQ(rows[i], byCount[i]) << i;

    // By sales only the period's sales count, and the first row is kept.
    press(dialog->salesOrderButton());
    typeInto(dialog->maxRowsField(), "1");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    rows = readCsv(chooser.path);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1], (QStringList{"1", "1", u("青木商店"), "2", "5000"}));
    EXPECT_TRUE(rows.size() == 2 || rows[2] == QStringList{QString()}) << rows[2].join(',').toStdString();

    // The printout shows the same: only those with three customers or more.
    typeInto(dialog->maxRowsField(), "9999");
    typeInto(dialog->minCountField(), "3");
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    const kv::test::PdfWords words = kv::test::PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(words.ok) << words.error.toStdString();
    EXPECT_FALSE(words.find(1, u("加藤")).empty());
    EXPECT_TRUE(words.find(1, u("青木商店")).empty());

    // None has four: the empty message, no file.
    typeInto(dialog->minCountField(), "4");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("該当データが存在しません！")});

    folder.messages.clear();
    typeInto(dialog->startField(), "250401");
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("終了日付が開始日付より小さくなっています！")});
    dialog->close();
}

TEST_F(ListDialogs, FirstRegistrationListTakesTheSpanTheMakeAndTheModel)
{
    doc->settings().makes().setEntry(1, u("日野"));
    doc->settings().makes().setEntry(2, u("いすゞ"));
    CustomerBuilder(1).name(u("青木商店")).insertInto(doc->store());
    using kv::test::VehicleBuilder;
    VehicleBuilder(10).owner(1).maker(1).model("ABC").firstRegistered(QDate(2020, 5, 10)).insertInto(doc->store());
    VehicleBuilder(11).owner(1).maker(2).model("ABC").firstRegistered(QDate(2020, 6, 30)).insertInto(doc->store());
    VehicleBuilder(12).owner(1).maker(1).model("ABC").firstRegistered(QDate(2020, 4, 30)).insertInto(doc->store());
    VehicleBuilder(13).owner(1).maker(1).model("XYZ").firstRegistered(QDate(2020, 5, 1)).insertInto(doc->store());
    VehicleBuilder(14).owner(1).maker(1).model("XYZ").firstRegistered(QDate(2020, 7, 1)).insertInto(doc->store());

    auto* dialog = new CDPrintSyonen(setup);
    show(dialog);
    typeInto(dialog->startField(), "200501");
    typeInto(dialog->endField(), "200630");
    const auto codes = [&] { return listedVehicles(dialog, chooser.path); };
    // In first registration order, both bounds included.
    EXPECT_EQ(codes(), (QStringList{"13", "10", "11"}));
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    EXPECT_EQ(chooser.suggested, u("初年度該当車輌一覧.csv"));

    dialog->makeBox()->setFocus();
    QTest::keyClick(dialog->makeBox(), Qt::Key_Down);
    EXPECT_EQ(codes(), (QStringList{"13", "10"}));
    typeInto(dialog->modelField(), "XYZ");
    EXPECT_EQ(codes(), (QStringList{"13"}));

    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    const kv::test::PdfWords words = kv::test::PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(words.ok) << words.error.toStdString();
    EXPECT_FALSE(words.find(1, u("初年度該当車輌一覧")).empty());
    EXPECT_FALSE(words.find(1, "XYZ").empty());
    EXPECT_TRUE(words.find(1, "ABC").empty());

    typeInto(dialog->startField(), "200701");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("終了日付が開始日付より小さくなっています！")});
    dialog->close();
}

TEST_F(ListDialogs, ModelPickListOfTheChosenMakePutsItsModelIntoTheFirstRegistrationList)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.folder.path());
    kv::data::openUserProfile()->setValue(QStringLiteral("Syamei/SyameiNo"), 1);
    doc->settings().makes().setEntry(1, u("日野"));
    doc->settings().makes().setEntry(2, u("いすゞ"));
    ASSERT_TRUE(doc->store().pickListConnection().execute(
        "INSERT INTO main.Syasyu (SyameiNo, Syasyu) VALUES (1, 'XYZ'), (1, 'ABC'), (2, 'DEF');"));
    CustomerBuilder(1).name(u("青木商店")).insertInto(doc->store());
    using kv::test::VehicleBuilder;
    VehicleBuilder(10).owner(1).maker(1).model("ABC").firstRegistered(QDate(2020, 5, 10)).insertInto(doc->store());
    VehicleBuilder(11).owner(1).maker(2).model("XYZ").firstRegistered(QDate(2020, 5, 11)).insertInto(doc->store());
    VehicleBuilder(13).owner(1).maker(1).model("XYZ").firstRegistered(QDate(2020, 5, 13)).insertInto(doc->store());

    auto* dialog = new CDPrintSyonen(setup);
    show(dialog);
    typeInto(dialog->startField(), "200501");
    typeInto(dialog->endField(), "200531");
    const auto listed = [&] { return listedVehicles(dialog, chooser.path); };
    const auto key = [](kv::masters::CRefFrame* list, Qt::Key pressed) {
        QTest::keyClick(list->form()->list(), pressed);
        QApplication::processEvents();
    };

    // 日野 chosen in the dialog: Ctrl+Space in the model text opens its
    // models (not the remembered いすゞ), in model order, over the dialog.
    dialog->makeBox()->setFocus();
    QTest::keyClick(dialog->makeBox(), Qt::Key_Down);
    ASSERT_EQ(dialog->makeBox()->currentIndex(), 1);
    dialog->modelField()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(dialog->modelField(), Qt::Key_Space, Qt::ControlModifier);
    QPointer<kv::masters::CRefFrame> list = kv::masters::CRefFrame::openInstance();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->kind(), kv::masters::CRefFrame::Kind::PrintModels);
    EXPECT_FALSE(dialog->isEnabled());
    auto* makes = static_cast<kv::masters::CFSyamei*>(list->form())->makes();
    EXPECT_EQ(makes->currentIndex(), 0);
    ASSERT_EQ(list->form()->list()->rowCount(), 2);
    EXPECT_EQ(list->form()->list()->cellText(0, 0), "ABC");
    key(list, Qt::Key_Down);
    key(list, Qt::Key_Return);
    EXPECT_TRUE(list.isNull() || !list->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(dialog->modelField()->text(), "XYZ");
    EXPECT_EQ(dialog->makeBox()->currentIndex(), 1);
    // The list now takes 日野's XYZ alone.
    EXPECT_EQ(listed(), QStringList{"13"});

    // The button opens it too; Esc leaves the dialog as it was and keeps
    // the window's place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(dialog->modelListButton(), Qt::LeftButton);
    list = kv::masters::CRefFrame::openInstance();
    ASSERT_TRUE(list);
    key(list, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(dialog->modelField()->text(), "XYZ");
    EXPECT_TRUE(kv::data::openUserProfile()->contains(QStringLiteral("SyonenSyameiRef/x")));

    // Another make in the list: the dialog takes the make and its first model.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(dialog->modelListButton(), Qt::LeftButton);
    list = kv::masters::CRefFrame::openInstance();
    ASSERT_TRUE(list);
    static_cast<kv::masters::CFSyamei*>(list->form())->makes()->setCurrentIndex(1);
    key(list, Qt::Key_Return);
    EXPECT_EQ(dialog->makeBox()->currentIndex(), 2);
    EXPECT_EQ(dialog->modelField()->text(), "DEF");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("該当データが存在しません！")});
    dialog->close();
}
