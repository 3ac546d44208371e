// The billing statements' dialog driven through its fields and buttons:
// statements of the customers a closing day takes written as a real PDF
// and read back, each issued one kept in the archive as a new version,
// a plain statement without a registration number, one computer at a time
// ("Meisei"), and the one customer of the ledger.

#include "ListDialogFixture.h"
#include "controls/CEditEx.h"
#include "controls/CNumericEditEx.h"
#include "StatementShop.h"
#include "print/PrintRunner.h"
#include "reports/print/StatementPrintout.h"
#include "reports/ui/CDPrintMeiSei.h"
#include "reports/ui/LedgerPeriodGroup.h"
#include "slips/core/InvoiceArchive.h"
#include "support/LockHoldingComputer.h"
#include "support/RecordingPaintDevice.h"

#include <QDir>
#include <QFile>
#include <QPainter>

using namespace kv::reports;
using namespace kv::test;

namespace {

bool overlaps(const QRectF& a, const QRectF& b)
{
    const QRectF both = a.intersected(b);
    return both.width() > 0.5 && both.height() > 0.5;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class StatementDialog : public ListDialogs {
protected:
    void SetUp() override
    {
        ListDialogs::SetUp();
        statementShop(doc->store());
        CustomerBuilder(2)
            .name(u("加藤工業"))
            .reading(u("ｶﾄｳ"))
            .set(&CDaoKokSet::m_Shime1, 20)
            .set(&CDaoKokSet::m_Sama, 3)
            .insertInto(doc->store());
        BalanceBuilder(2, 3000).insertInto(doc->store());
        customer(3, u("佐藤運送"), u("ｻﾄｳ"), 25, 700);
        kv::data::ShopDetails& shop = doc->settings().shop();
        shop.shopName = u("有限会社 サンプル自動車");
        shop.address1 = u("東京都港区芝１－２－３");
        shop.telephone1 = "03-0000-0000";
        doc->settings().invoiceIssuer().registrationNumber = "T7000012050002";
        doc->settings().rounding().taxRate = 0.10;
    }

    CDPrintMeiSei* openForMarch(int customer = 0)
    {
        auto* dialog = new CDPrintMeiSei(setup, &profile, customer);
        show(dialog);
        if (customer == 0)
            typeInto(dialog->period()->closingDayField(), "20");
        typeInto(dialog->period()->endField(), "250320");
        return dialog;
    }
    bool savePdf(CDPrintMeiSei* dialog)
    {
        QFile::remove(printers.pdfPath);
        QTest::mouseClick(dialog->pdfButton(), Qt::LeftButton);
        return QFile::exists(printers.pdfPath);
    }
    QString archived(int customer, int version) const
    {
        return folder.folder.path()
            + QStringLiteral("/Invoice/2025/S%1-20250320-%2.pdf").arg(customer, 6, 10, QLatin1Char('0')).arg(version);
    }

    QSettings profile{folder.folder.path() + "/profile.ini", QSettings::IniFormat};
};

} // namespace

TEST_F(StatementDialog, StatementsOfAClosingDayCarryTheInvoiceFiguresClearOfOtherText)
{
    CDPrintMeiSei* dialog = openForMarch();
    EXPECT_FALSE(dialog->pageRange()->isVisible()) << "a statement is issued whole";
    ASSERT_TRUE(savePdf(dialog)) << folder.messages.messages().join('|').toStdString();
    EXPECT_TRUE(folder.messages.messages().isEmpty()) << folder.messages.messages().join('|').toStdString();
    EXPECT_EQ(profile.value("PrintMeiSei/Seikyu").toInt(), 1);
    EXPECT_EQ(profile.value("PrintMeiSei/Meisai").toInt(), 0);

    const PdfWords pdf = PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    // 青木 and 加藤, who close on the 20th and owe something; never 佐藤.
    ASSERT_EQ(pdf.pages.size(), 2u);
    EXPECT_FALSE(pdf.find(1, u("青木商店")).empty());
    EXPECT_FALSE(pdf.find(2, u("加藤工業")).empty());
    EXPECT_FALSE(pdf.find(2, "3,000").empty());
    // Each addressed as the customer's record asks, as on the slips.
    EXPECT_FALSE(pdf.find(1, u("様")).empty());
    EXPECT_FALSE(pdf.find(2, u("御中")).empty());
    EXPECT_TRUE(pdf.find(2, u("様")).empty());
    for (int page : {1, 2})
        EXPECT_TRUE(pdf.find(page, u("佐藤運送")).empty());

    for (const char* wanted : {"T7000012050002", "10%対象", "¥57,461", "¥5,746", "非課税", "¥18,150",
                               "不課税", "¥18,200", "85,057", "2025/02/21", "000101", "000103"}) {
        const auto found = pdf.find(1, u(wanted));
        ASSERT_EQ(found.size(), 1u) << wanted;
        const PdfWord& word = found.front();
        EXPECT_LT(word.box.right(), 2000) << wanted;
        EXPECT_LT(word.box.bottom(), 2970) << wanted;
        for (const PdfWord& other : pdf.words) {
            if (other.page == 1 && other.text != word.text) {
                EXPECT_FALSE(overlaps(word.box, other.box)) << wanted << " overlaps " << other.text.toStdString();
            }
        }
    }
    // Every line's date whole in its column.
    EXPECT_EQ(pdf.find(1, "2025/03/1").size(), 3u);
    // The slips before and after the period are not the statement's.
    EXPECT_TRUE(pdf.find(1, "000100").empty());
    EXPECT_TRUE(pdf.find(1, "000104").empty());
    // The registration number under the shop's telephone, top right.
    const QRectF number = pdf.find(1, "T7000012050002").front().box;
    EXPECT_GT(number.top(), pdf.find(1, "03-0000-0000").front().box.bottom() - 1);
    EXPECT_GT(number.left(), 1000);
    EXPECT_LT(number.bottom(), 480);
    dialog->close();
}

TEST_F(StatementDialog, EachIssueIsKeptAsANewVersionAndAChangedOneAsCorrected)
{
    CDPrintMeiSei* dialog = openForMarch();
    ASSERT_TRUE(savePdf(dialog));
    const QByteArray first = contentOf(archived(1, 1));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(QFile::exists(archived(2, 1)));
    EXPECT_FALSE(QFile::exists(archived(3, 1)));

    // A preview issues nothing.
    QTest::mouseClick(dialog->previewButton(), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(archived(1, 2)));

    // Printed again unchanged: a second copy, the first left as it was.
    ASSERT_TRUE(savePdf(dialog));
    ASSERT_TRUE(QFile::exists(archived(1, 2)));
    EXPECT_EQ(contentOf(archived(1, 1)), first);
    const kv::slips::InvoiceArchive archive(folder.folder.path());
    EXPECT_EQ(archive.ofCustomer(1).size(), 2u);
    for (const auto& kept : archive.ofCustomer(1))
        EXPECT_FALSE(kept.corrected);
    const PdfWords again = PdfWords::read(archived(1, 2));
    ASSERT_TRUE(again.ok);
    EXPECT_TRUE(again.find(1, u("（修正）")).empty());

    // A sale added to the period: the third copy is a corrected statement.
    LedgerBuilder(1, QDate(2025, 3, 19)).sale(1000).insertInto(doc->store());
    ASSERT_TRUE(savePdf(dialog));
    const PdfWords corrected = PdfWords::read(archived(1, 3));
    ASSERT_TRUE(corrected.ok) << corrected.error.toStdString();
    EXPECT_FALSE(corrected.find(1, u("（修正）")).empty());
    EXPECT_FALSE(corrected.find(1, "86,057").empty());
    EXPECT_EQ(contentOf(archived(1, 1)), first);
    ASSERT_EQ(archive.ofCustomer(1).size(), 3u);
    EXPECT_TRUE(archive.ofCustomer(1).back().corrected);
    dialog->close();
}

TEST_F(StatementDialog, WithoutARegistrationNumberAPlainStatementIsNotKept)
{
    doc->settings().invoiceIssuer().registrationNumber.clear();
    CDPrintMeiSei* dialog = openForMarch();
    ASSERT_TRUE(savePdf(dialog));
    const PdfWords pdf = PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(pdf.ok);
    EXPECT_FALSE(pdf.find(1, u("請求書")).empty());
    EXPECT_FALSE(pdf.find(1, "85,057").empty());
    for (const char* absent : {"登録番号", "T7000012050002", "10%対象", "非課税"})
        EXPECT_TRUE(pdf.find(1, u(absent)).empty()) << absent;
    EXPECT_FALSE(QFileInfo::exists(folder.folder.path() + "/Invoice/2025"));
    dialog->close();
}

TEST_F(StatementDialog, WhileAnotherComputerPrintsThemNothingIsPrinted)
{
    CDPrintMeiSei* dialog = openForMarch();
    {
        LockHoldingComputer other(folder.folder.path(), {"hold", "Meisei"});
        ASSERT_TRUE(other.ready);
        EXPECT_FALSE(savePdf(dialog));
        EXPECT_EQ(folder.messages.messages(), QStringList{u("他のコンピュータで印刷中です！")});
        EXPECT_FALSE(QFile::exists(archived(1, 1)));
    }
    folder.messages.clear();
    EXPECT_TRUE(savePdf(dialog)) << folder.messages.messages().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(archived(1, 1)));
    dialog->close();
}

TEST_F(StatementDialog, TheLedgersCustomerAloneForAPeriod)
{
    CDPrintMeiSei* dialog = openForMarch(1);
    EXPECT_EQ(dialog->customers(), nullptr);
    EXPECT_FALSE(dialog->period()->closingDayField()->isVisible());
    EXPECT_FALSE(dialog->amountOption()->isVisible());
    press(dialog->period()->periodModeButton());
    typeInto(dialog->period()->startField(), "250221");
    ASSERT_TRUE(savePdf(dialog)) << folder.messages.messages().join('|').toStdString();
    EXPECT_EQ(printers.suggestedName, u("請求書000001.pdf"));
    const PdfWords pdf = PdfWords::read(printers.pdfPath);
    ASSERT_TRUE(pdf.ok);
    ASSERT_EQ(pdf.pages.size(), 1u);
    EXPECT_FALSE(pdf.find(1, "85,057").empty());
    EXPECT_TRUE(pdf.find(1, u("加藤工業")).empty());
    dialog->close();
}

TEST(StatementPrintout, ALongStatementRunsOnNumberedPagesWithItsTotalsOnTheLast)
{
    BillingStatement statement;
    statement.customer = {1, u("青木商店")};
    statement.period = {QDate(2025, 2, 21), QDate(2025, 3, 20)};
    for (int i = 0; i < StatementPrintout::kFirstPageRows + 1; ++i) {
        StatementLine line;
        line.date = QDate(2025, 3, 1);
        line.slipNumber = 500 + i;
        line.amount = 1000;
        line.tax = 100;
        line.byRate = {1000, 100, 0, 0};
        statement.lines.push_back(line);
        statement.totals += line.byRate;
    }
    StatementIssuer issuer;
    issuer.registrationNumber = "T7000012050002";
    StatementPrintout printout(statement, issuer);
    ASSERT_EQ(printout.pageCount(), 2);

    RecordingPaintDevice device;
    QPainter painter(&device);
    for (int page = 1; page <= 2; ++page) {
        if (page > 1)
            device.nextPage();
        kv::print::PrintRunner::paintPage(printout, page, painter, device);
    }
    painter.end();
    EXPECT_EQ(device.find(1, "1 / 2").size(), 1u);
    EXPECT_EQ(device.find(2, "2 / 2").size(), 1u);
    // The last line alone on the second page, the totals under it.
    const QString last = QString::asprintf("%06d", 500 + StatementPrintout::kFirstPageRows);
    EXPECT_TRUE(device.find(1, last).empty());
    EXPECT_EQ(device.find(2, last).size(), 1u);
    EXPECT_TRUE(device.find(1, u("10%対象")).empty());
    EXPECT_EQ(device.find(2, u("10%対象")).size(), 1u);
    EXPECT_EQ(device.find(2, QStringLiteral("¥%1").arg("31,000")).size(), 1u);

    // One page: no page number.
    statement.lines.resize(3);
    StatementPrintout shortOne(statement, issuer);
    EXPECT_EQ(shortOne.pageCount(), 1);
}

TEST_F(StatementDialog, ACopyThatCannotBeKeptIsToldOnceAndTheOthersAreStillKept)
{
    // 青木's note cannot be written; 加藤's statement must still be kept.
    const QString blocked = QString(archived(1, 1)).replace(QStringLiteral(".pdf"), QStringLiteral(".txt"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    CDPrintMeiSei* dialog = openForMarch();
    ASSERT_TRUE(savePdf(dialog));
    EXPECT_FALSE(QFile::exists(archived(1, 1)));
    EXPECT_TRUE(QFile::exists(archived(2, 1)));
    EXPECT_EQ(folder.messages.messages().size(), 1) << folder.messages.messages().join('|').toStdString();
    dialog->close();
}
