#pragma once
// The readable reports of verifying and correcting, as lines of text: the
// velmora commands print them and the editor's dialogs show them, so both
// say the same thing in the same words.
#include <string>

#include "measurement/measurement_file.h"
#include "measurement/table_correction.h"
#include "measurement/verification.h"

// "name  mean ..  median ..  p95 ..  max ..  (count)", or "name  no patches".
std::string StatisticsLine(const char* name, const Statistics& s);

// The patch counts, the dE2000, dE76 and dE94 statistics, those of the
// neutrals and of the three L bands, and the worst patches.
std::string VerificationText(const Verification& v);

// Patches used and skipped, damping and radius, residuals before and
// predicted after, the worst patches, the nodes changed and the ripple.
std::string CorrectionText(const CorrectionReport& r, const CorrectionOptions& options);

// "normalised to the paper white XYZ ..." for measurements scaled to their
// paper, "" for the others.
std::string NormalisationText(const PatchSet& set);
