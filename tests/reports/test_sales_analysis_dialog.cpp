// The sales analysis table's dialog driven through its fields: the summary
// on one page and as CSV, the detail of an entry paged 19 rows a page with
// the totals' row counted, and its checks.

#include "ListDialogFixture.h"
#include "controls/CEditEx.h"
#include "data/engine/DayNumber.h"
#include "reports/ui/CDPrintUriBun.h"

#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

using namespace kv::reports;
using namespace kv::test;

namespace {

class SalesAnalysisDialog : public ListDialogs {
protected:
    void SetUp() override
    {
        ListDialogs::SetUp();
        JobCategoryBuilder(u("一般整備"), 4).insertInto(doc->store());
        JobCategoryBuilder(u("入金"), 99).insertInto(doc->store());
        JobCategoryBuilder(u("車検"), 1).insertInto(doc->store());
        CustomerBuilder(1).name(u("青木商店")).insertInto(doc->store());
        CustomerBuilder(2).name(u("加藤工業")).insertInto(doc->store());
    }
    // A sale on credit of parts alone.
    void sale(int customer, const QDate& day, int category, int parts)
    {
        LedgerBuilder(customer, day).sale(parts).category(category).set(&CDaoToriJnlSet::m_Buhin, parts)
            .insertInto(doc->store());
    }
    static QString grouped(qint64 amount) { return QLocale(QLocale::English).toString(amount); }

    CDPrintUriBun* openDialog(const char* start, const char* end)
    {
        auto* dialog = new CDPrintUriBun(setup);
        show(dialog);
        typeInto(dialog->startField(), QString::fromLatin1(start));
        typeInto(dialog->endField(), QString::fromLatin1(end));
        return dialog;
    }
    void chooseDetail(CDPrintUriBun* dialog, int entry)
    {
        press(dialog->detailButton());
        dialog->categoryList()->setCurrentIndex(entry);
    }
    int printedPages(CDPrintUriBun* dialog)
    {
        QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
        EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
        const PdfWords words = PdfWords::read(printers.pdfPath);
        EXPECT_TRUE(words.ok) << words.error.toStdString();
        return int(words.pages.size());
    }
};

} // namespace

TEST_F(SalesAnalysisDialog, SummaryPrintsEveryCategoryOnOnePageAndItsCsvHoldsTheSameRows)
{
    sale(1, QDate(2025, 3, 1), 1, 2'000'000'000);
    sale(2, QDate(2025, 3, 31), 1, 2'000'000'000);
    sale(1, QDate(2025, 3, 15), 3, -12'000); // a credit note
    sale(1, QDate(2025, 4, 1), 3, 999);       // after the period
    LedgerBuilder(2, QDate(2025, 3, 10)).payment(5000).category(2).insertInto(doc->store());

    CDPrintUriBun* dialog = openDialog("250301", "250331");
    // The categories, the payment one among them, then the two payment entries.
    const QStringList entries{u("一般整備"), u("入金"), u("車検"), u("売上同時入金"), u("全入金")};
    QStringList listed;
    for (int i = 0; i < dialog->categoryList()->count(); ++i)
        listed << dialog->categoryList()->itemText(i);
    EXPECT_EQ(listed, entries);
    EXPECT_EQ(dialog->categoryList()->currentIndex(), 0);
    EXPECT_TRUE(dialog->summaryButton()->isChecked());
    EXPECT_FALSE(dialog->categoryList()->isEnabled());

    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    EXPECT_EQ(chooser.suggested, u("売上分析表.csv"));
    const std::vector<QStringList> rows = readCsv(chooser.path);
    const std::vector<QStringList> expected{
        {u("入庫区分"), u("件数"), u("部品"), u("工賃"), u("その他"), u("売上"), u("諸費用"), u("消費税"), u("合計")},
        {u("一般整備"), "2", "4000000000", "0", "0", "4000000000", "0", "0", "4000000000"},
        {u("車検"), "1", "-12000", "0", "0", "-12000", "0", "0", "-12000"},
    };
    ASSERT_GE(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << i;
    EXPECT_TRUE(rows.size() == expected.size() || rows[expected.size()] == QStringList{QString()});

    EXPECT_EQ(printedPages(dialog), 1);
    EXPECT_EQ(printers.suggestedName, u("売上分析表.pdf"));
    // The job's title is the document's.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), printers.pdfPath});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(
        QRegularExpression(QStringLiteral("^Title: +%1$").arg(u("売上分析表")), QRegularExpression::MultilineOption)));
    const PdfWords words = PdfWords::read(printers.pdfPath);
    EXPECT_FALSE(words.find(1, u("売上分析表")).empty());
    EXPECT_FALSE(words.find(1, "2025/03/31").empty());
    // The payment category takes no row.
    EXPECT_TRUE(words.find(1, u("入金")).empty());
    for (size_t i = 1; i < expected.size(); ++i) {
        EXPECT_FALSE(words.find(1, expected[i][0]).empty()) << i;
        EXPECT_FALSE(words.find(1, grouped(expected[i][8].toLongLong())).empty()) << i;
    }
    // The grand total under the rows.
    EXPECT_FALSE(words.find(1, grouped(3'999'988'000)).empty());
    dialog->close();
}

TEST_F(SalesAnalysisDialog, DetailPagesHoldNineteenRowsWithTheTotalsRowCountedOnTheLast)
{
    CDPrintUriBun* dialog = openDialog("250301", "250331");
    chooseDetail(dialog, 2); // 車検
    EXPECT_TRUE(dialog->categoryList()->isEnabled());
    int rows = 0;
    const auto addRows = [&](int count) {
        for (int i = 0; i < count; ++i, ++rows)
            sale(1 + rows % 2, QDate(2025, 3, 1).addDays(rows % 31), 3, 1000 + rows);
    };
    addRows(18);
    EXPECT_EQ(printedPages(dialog), 1);
    addRows(1);
    EXPECT_EQ(printedPages(dialog), 2);
    addRows(18);
    EXPECT_EQ(printedPages(dialog), 2);
    addRows(1);
    EXPECT_EQ(printedPages(dialog), 3);

    // The CSV lists the printed rows: each row's amount is on a page, and
    // the count and total stand on the last.
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    const std::vector<QStringList> csv = readCsv(chooser.path);
    const PdfWords words = PdfWords::read(printers.pdfPath);
    qint64 total = 0;
    int listed = 0;
    for (size_t i = 1; i < csv.size(); ++i) {
        if (csv[i].size() < 11)
            continue;
        ++listed;
        total += csv[i][10].toLongLong();
        const int page = 1 + int(i - 1) / 19;
        EXPECT_FALSE(words.find(page, grouped(csv[i][10].toLongLong())).empty()) << i;
        EXPECT_FALSE(words.find(page, csv[i][3]).empty()) << i;
    }
    EXPECT_EQ(listed, 38);
    // The last column stands whole on the paper.
    ASSERT_FALSE(words.pages.empty());
    const std::vector<PdfWord> lastColumn = words.find(1, u("合計"));
    EXPECT_TRUE(std::any_of(lastColumn.begin(), lastColumn.end(), [&](const PdfWord& word) {
        return word.box.right() <= words.pages[0].width();
    }));
    EXPECT_EQ(total, 38 * 1000 + 37 * 38 / 2);
    EXPECT_FALSE(words.find(3, u("38件")).empty());
    EXPECT_FALSE(words.find(3, grouped(total)).empty());
    dialog->close();
}

TEST_F(SalesAnalysisDialog, DetailOfAllReceiptsListsReceiptsAndSalesPaidAtOnce)
{
    LedgerBuilder(1, QDate(2025, 3, 2)).paidSale(8000, 3000).category(1).insertInto(doc->store());
    LedgerBuilder(2, QDate(2025, 3, 3)).payment(2'000'000'000).set(&CDaoToriJnlSet::m_NyuCho, 2'000'000'000)
        .category(2).insertInto(doc->store());
    sale(1, QDate(2025, 3, 4), 1, 700);

    CDPrintUriBun* dialog = openDialog("250301", "250331");
    chooseDetail(dialog, 4); // 全入金
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    const std::vector<QStringList> rows = readCsv(chooser.path);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[1].mid(2), (QStringList{"1", u("青木商店"), "", "3000", "0", "3000"}));
    EXPECT_EQ(rows[2].mid(2), (QStringList{"2", u("加藤工業"), "", "2000000000", "2000000000", "4000000000"}));
    EXPECT_TRUE(rows.size() == 3 || rows[3] == QStringList{QString()});

    EXPECT_EQ(printedPages(dialog), 1);
    const PdfWords words = PdfWords::read(printers.pdfPath);
    EXPECT_FALSE(words.find(1, u("2件")).empty());
    EXPECT_FALSE(words.find(1, grouped(4'000'003'000)).empty());
    EXPECT_FALSE(words.find(1, u("全入金")).empty());
    dialog->close();
}

TEST_F(SalesAnalysisDialog, TheChecksRefuseTheSpanAndAnEmptyDetailPrintsNothing)
{
    sale(1, QDate(2025, 3, 4), 1, 700);
    CDPrintUriBun* dialog = openDialog("250331", "250301");
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("終了日付が開始日付より小さくなっています！")});
    EXPECT_EQ(QApplication::focusWidget(), dialog->endField());

    folder.messages.clear();
    typeInto(dialog->startField(), "");
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(), QStringList{u("年月日が異常です！")});
    EXPECT_EQ(QApplication::focusWidget(), dialog->startField());

    // 車検 sold nothing in March: neither a PDF nor a CSV file.
    folder.messages.clear();
    typeInto(dialog->startField(), "250301");
    typeInto(dialog->endField(), "250331");
    chooseDetail(dialog, 2);
    QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->csvButton(), Qt::LeftButton);
    EXPECT_EQ(folder.messages.messages(),
              (QStringList{u("該当データが存在しません！"), u("該当データが存在しません！")}));
    EXPECT_FALSE(QFile::exists(printers.pdfPath));
    EXPECT_FALSE(QFile::exists(chooser.path));
    dialog->close();
}
