// The text notation of the component stream (the chart file's text form), both ways:
//
//     object TChart
//       Legend.Visible = False
//       Title.Text.Strings = (
//         'Loads'#269)
//       object Series1: TLineSeries
//         Data = {
//           0001...}
//       end
//     end
//
// CR LF line ends, two spaces of indentation per level; strings in single quotes with
// '' for a quote and #code for other characters, continued with " +" past 64 columns;
// sets in [ ], string lists in ( ), collections in < > of item ... end, binary values as
// lines of 64 hexadecimal digits in { }.
#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

class QIODevice;

namespace duz {

// Where the records of a converted text came from: (byte offset in the binary output,
// line of the text), in increasing offset order.
struct TTextLineMap {
    std::vector<std::pair<qint64, int>> Entries;
    // The line of the record at or before Offset; 0 when unknown.
    int LineAt(qint64 Offset) const;
};

// Input: a binary component stream from its signature "TPF0". Raises EReadError on a
// damaged stream (nothing is written to Output then).
void ObjectBinaryToText(QIODevice& Input, QIODevice& Output);
// Input: the text of one object. Raises EReadError naming the line of the fault;
// nothing is written to Output then. Lines, when given, receives the record map.
void ObjectTextToBinary(QIODevice& Input, QIODevice& Output, TTextLineMap* Lines = nullptr);

}  // namespace duz
