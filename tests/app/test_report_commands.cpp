// The report commands of the main window: a built report's command opens
// its dialog with the main window disabled until the dialog closes; the
// reports still to come stay registered and off.

#include "support/FrameOnDocument.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/CommandId.h"
#include "app/wiring/ReportCommands.h"
#include "data/document/DocumentTestFolder.h"
#include "reports/ui/CDPrintHoman.h"
#include "reports/ui/CDPrintKokCarMst.h"
#include "reports/ui/CDPrintMeiSei.h"
#include "reports/ui/CDPrintMinyuuko.h"
#include "reports/ui/CDPrintMoto.h"
#include "reports/ui/CDPrintSyare.h"
#include "reports/ui/CDPrintUriBun.h"
#include "support/FakePrinterAccess.h"

#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::app;

namespace {

// The main frame on a fresh document with the report commands.
class ReportCommandsOnFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = folder.open();
        ASSERT_TRUE(doc);
        kv::test::openFrameOnDocument(*doc, temp.path(), profile, frame, records, bridge);
        reports = std::make_unique<ReportCommands>(*frame, *doc, &printers, &profile);
        frame->refreshCommands();
        frame->show();
    }

    kv::test::DocumentTestFolder folder;
    std::unique_ptr<kv::data::CCarMaintenanceDoc> doc;
    kv::test::TempFolder temp;
    QSettings profile{temp.path() + "/profile.ini", QSettings::IniFormat};
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<DocumentFrameRecords> records;
    std::unique_ptr<PanelFrameBridge> bridge;
    kv::test::FakePrinterAccess printers;
    std::unique_ptr<ReportCommands> reports;
};

TEST_F(ReportCommandsOnFrame, TheCustomerFileCommandOpensItsDialogOnceAndHoldsTheMainWindow)
{

    ASSERT_TRUE(frame->registry().isAvailable(CommandId::CustomerVehicleList));
    EXPECT_TRUE(frame->registry().isAvailable(CommandId::InspectionMissedList));
    EXPECT_TRUE(frame->registry().isAvailable(CommandId::InsuranceDueList));
    EXPECT_TRUE(frame->registry().isAvailable(CommandId::VehicleHistoryList));
    frame->registry().run(CommandId::CustomerVehicleList);
    QPointer<kv::reports::ReportDialog> dialog = reports->openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(qobject_cast<kv::reports::CDPrintKokCarMst*>(dialog.data()));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(frame->registry().isAvailable(CommandId::CustomerVehicleList));

    QTest::keyClick(dialog->closeButton(), Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(frame->registry().isAvailable(CommandId::CustomerVehicleList));
    EXPECT_TRUE(frame->isCommandEnabled(CommandId::CustomerVehicleList));

    // The vehicle lists open their own dialogs.
    frame->registry().run(CommandId::InspectionMissedList);
    dialog = reports->openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(qobject_cast<kv::reports::CDPrintMinyuuko*>(dialog.data()));
    QTest::keyClick(dialog->closeButton(), Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame->registry().run(CommandId::InsuranceDueList);
    dialog = reports->openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(qobject_cast<kv::reports::CDPrintHoman*>(dialog.data()));
    QTest::keyClick(dialog->closeButton(), Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // So does the ledger of a range.
    ASSERT_TRUE(frame->isCommandEnabled(CommandId::LedgerReport));
    frame->registry().run(CommandId::LedgerReport);
    dialog = reports->openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(qobject_cast<kv::reports::CDPrintMoto*>(dialog.data()));
    EXPECT_FALSE(frame->isEnabled());
    QTest::keyClick(dialog->closeButton(), Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The vehicle history list too.
    frame->registry().run(CommandId::VehicleHistoryList);
    dialog = reports->openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(qobject_cast<kv::reports::CDPrintSyare*>(dialog.data()));
    EXPECT_FALSE(frame->isEnabled());
    QTest::keyClick(dialog->closeButton(), Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // And the sales analysis table.
    ASSERT_TRUE(frame->registry().isAvailable(CommandId::SalesAnalysis));
    frame->registry().run(CommandId::SalesAnalysis);
    dialog = reports->openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(qobject_cast<kv::reports::CDPrintUriBun*>(dialog.data()));
    EXPECT_FALSE(frame->isEnabled());
    QTest::keyClick(dialog->closeButton(), Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ReportCommandsOnFrame, TheStatementsOpenFromTheMenuAndForTheLedgersCustomerOverTheLedger)
{

    ASSERT_TRUE(frame->registry().isAvailable(CommandId::DetailedInvoice));
    frame->registry().run(CommandId::DetailedInvoice);
    QPointer<kv::reports::ReportDialog> dialog = reports->openDialog();
    ASSERT_TRUE(dialog);
    auto* statements = qobject_cast<kv::reports::CDPrintMeiSei*>(dialog.data());
    ASSERT_TRUE(statements);
    EXPECT_EQ(statements->customerCode(), 0);
    EXPECT_FALSE(frame->isEnabled());
    QTest::keyClick(dialog->closeButton(), Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame->isEnabled());

    // Over the ledger: the ledger waits, the main window stays as it was.
    QWidget ledger;
    ledger.show();
    reports->openStatement(7, &ledger);
    dialog = reports->openDialog();
    ASSERT_TRUE(dialog);
    statements = qobject_cast<kv::reports::CDPrintMeiSei*>(dialog.data());
    ASSERT_TRUE(statements);
    EXPECT_EQ(statements->customerCode(), 7);
    EXPECT_FALSE(ledger.isEnabled());
    EXPECT_TRUE(frame->isEnabled());
    QTest::keyClick(dialog->closeButton(), Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(ledger.isEnabled());
}

} // namespace
