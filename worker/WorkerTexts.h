// The worker's own texts: its message table in Czech and English, its language, and its
// message for an evaluation error of a model.
#pragma once
#include <QString>

namespace ormetadv {

// The worker's own message table: texts 1..25 in Czech or English.
QString TextCisDV(int n);
QString TextCisDV(int n, bool czech);
// The worker's language (its menu items Cestina / Anglictina); setting it also sets the
// language of the message dialogs' buttons.
bool WorkerCzech();
void SetWorkerCzech(bool czech);

// The worker's message for an evaluation error of model `model` whose fault text (the
// engine's catalogue text) is `fault`.
QString EvaluationErrorText(int model, const QString& fault);

}  // namespace ormetadv
