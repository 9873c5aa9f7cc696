// Writing an object's published properties to bytes and reading them back, as a chart file
// stores them: for round-trip tests of the property tables.
#pragma once

#include "chart/canvas/DuzStream.h"

#include <QBuffer>
#include <QByteArray>

namespace duz::charttest {

inline QByteArray PropertiesOf(const TPersistent* Object)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter w(buffer);
    w.WriteProperties(Object);
    w.WriteListEnd();
    return bytes;
}

inline void ReadInto(TPersistent* Object, QByteArray Bytes)
{
    QBuffer buffer(&Bytes);
    buffer.open(QIODevice::ReadOnly);
    TReader r(buffer);
    r.ReadProperties(Object);
}

}  // namespace duz::charttest
