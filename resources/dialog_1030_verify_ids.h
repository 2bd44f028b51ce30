#pragma once
// The Verify with Measurements dialog's template (1030) and its controls.

enum VerifyId : int {
    kVerifyTemplate = 1030,

    kIdVerifyChartPath = 1301,
    kIdVerifyChooseChart = 1302,
    kIdVerifyMeasurementPath = 1303,
    kIdVerifyChooseMeasurements = 1304,
    kIdVerifyReport = 1305,
};
