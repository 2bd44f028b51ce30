#pragma once
// The Correct from Measurements dialog's template (1031) and its controls.

enum CorrectId : int {
    kCorrectTemplate = 1031,

    kIdCorrectMeasurementPath = 1321,
    kIdCorrectChooseMeasurements = 1322,
    kIdCorrectDamping = 1323,
    kIdCorrectRadius = 1324,
    kIdCorrectRecompute = 1325,
    kIdCorrectReport = 1326,
};
