#pragma once

#include <QString>
#include <QStringList>

// The lines the user keeps: "收藏这一条(&V)" adds the shown quote to 收藏.txt in the data
// folder, in the form it came in: a plain line as a line, a fortune entry as an entry.
namespace Favorites {

// The favourites' file name in the data folder.
QString fileName();

// A quote as its file has it: one line, or the lines of a fortune entry.
struct Quote
{
    QStringList lines;
    bool entry = false;
    bool isEmpty() const { return lines.isEmpty(); }
};

enum class Outcome { Added, AlreadyThere, Failed };

// Adds the quote to the file unless it holds it already, made when missing. A plain line
// goes at the end as a line, or as an entry of its own where the file is in fortune form;
// an entry goes at the end followed by a "%" line, and a file of plain lines that gets its
// first entry has each of its lines made an entry, so that every quote reads as before.
// The file keeps its encoding; a failed write leaves it whole and says why in *error.
Outcome add(const QString& path, const Quote& quote, QString* error);

} // namespace Favorites
