// The evaluation level of each model: the loop of the class combination at whose level the
// model is evaluated and whose running product its result classes receive.
#pragma once
#include <QString>

// Sets element 7 (evaluation level) of every model's result parameter row and raises
// MaxProm to the largest number of variables named by one model.
void ZjistiPctPromMod();

// True when `name` occurs in `expression` (plain substring search; an empty name never
// occurs).
bool NameOccurs(const QString& name, const QString& expression);
