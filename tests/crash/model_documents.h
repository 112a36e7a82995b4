#pragma once

#include "model_part.h"

// Documents as the entry forms, the line editor and the document lists write
// them: lines staged ("dz"), marked for removal ("ds") and saved ("yz"); the
// header of a hold or an approval, with the posting of an approval (stock,
// ledger rows, the payment or receipt of what was paid); un-approve and
// delete.
class ModelDocuments : public ModelPart {
public:
    using ModelPart::ModelPart;

    bool addLine(const QJsonObject &op, QString *problem);
    bool updateLine(const QJsonObject &op, QString *problem);
    bool deleteLine(const QJsonObject &op, QString *problem);
    bool abandon(const QJsonObject &op, QString *problem);
    bool discardLeftovers(const QJsonObject &op, QString *problem);
    // A new document (`resumed` false) or a pending one taken up again.
    bool save(const QJsonObject &op, bool approve, bool resumed, QString *problem);
    bool unapprove(const QJsonObject &op, QString *problem);
    bool remove(const QJsonObject &op, QString *problem);

private:
    // Where the line the entry names (with its mark) stands among its document's lines; -1 when nowhere.
    qsizetype lineOf(const QJsonObject &op);
    // The pending header follows its stored lines (those marked for removal too).
    void followStoredLines(const QString &dh);
    void post(const DocumentState &d, const QList<LineState> &lines);
    // The ledger rows of the number and the party; with `payments`, its payment or receipt rows too.
    void removePosted(const DocumentState &d, bool payments);
};
