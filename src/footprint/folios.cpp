/*
 * Copies the folio, and for TCustomPF the reference point, after checking that the source has the
 * same class.
 */
#include "footprint/folios.h"

void TAvecFolio::Assign(const TAncetre& source) {
  Folio = SameClass(source, *this).Folio;
}

void TCustomPF::Assign(const TAncetre& source) {
  const auto& s = SameClass(source, *this);
  Folio = s.Folio;
  Ref = s.Ref;
}
