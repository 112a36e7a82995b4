#pragma once

#include "common/app_context.h"
#include "documents/document_entry_form.h"
#include "scripted_dialogs.h"
#include "test_database.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

// One entry form of a kind on a fresh shop, its pickers scripted: the
// employee "张三", the party `partyName` (with `partyContact` for customers).
// `picked` records which pickers were opened; `printed` which numbers went
// straight to the printer.
struct EntryFormFixture {
    TestDatabase t;
    ScriptedDialogs dialogs;
    AppContext context;
    QStringList picked;
    QStringList printed;
    QString partyName;
    QString partyContact;
    DocumentEntryForm *form = nullptr;

    explicit EntryFormFixture(const QString &party = QStringLiteral("光明灯具厂")) : partyName(party)
    {
        context.db = t.db();
        context.session = Session(QStringLiteral("系统管理员"), {});
    }
    ~EntryFormFixture() { delete form; }

    DocumentEntryForm *open(const DocumentKind &kind)
    {
        form = new DocumentEntryForm(kind, context);
        DocumentEntryForm::Hooks hooks;
        hooks.pickEmployee = [this](QWidget *) { picked << QStringLiteral("employee"); return QStringLiteral("张三"); };
        hooks.pickParty = [this](DocumentEntryForm *) {
            picked << QStringLiteral("party");
            return std::optional<DocumentEntryForm::PartyChoice>({partyName, partyContact});
        };
        hooks.openProductPicker = [this](ProductLineTarget *) { picked << QStringLiteral("products"); };
        hooks.printSaved = [this](DocumentEntryForm *, const QString &number) { printed << number; };
        form->setHooks(hooks);
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            qWarning("form not active");
        return form;
    }
    template <typename T = QLineEdit> T *w(const char *name) const { return form->findChild<T *>(name); }
    QString text(const char *name) const { return w(name)->text(); }
    void key(const char *name, Qt::Key k) const { QTest::keyClick(w<QWidget>(name), k); }
    void type(const char *name, const QString &s) const
    {
        w(name)->setFocus();
        w(name)->selectAll();
        QTest::keyClicks(w(name), s);
    }
    // Types a code and a quantity and adds the line with Enter, as a user does.
    void enterLine(const QString &code, const QString &quantity) const
    {
        w("txm")->setFocus();
        QTest::keyClicks(w("txm"), code);
        type("sl", quantity);
        key("sl", Qt::Key_Return);
    }
    int rows() const { return w<QTableView>("DBGrid1")->model()->rowCount(); }
};
