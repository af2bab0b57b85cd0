/**
 * @fileoverview What the program's JavaScript (the EM_JS functions of the browser host)
 * calls on the page (web/merge-squad-page.js). The optimizer that minifies the runtime
 * renames every property it is not told about; these names are the page's, so they stay.
 * @externs
 */

/** @type {!MergeSquadPage} */
Window.prototype.mergeSquad;

/** @constructor */
function MergeSquadPage() {}
/** @param {string} text */
MergeSquadPage.prototype.showNotice = function (text) {};
/** @param {string} text */
MergeSquadPage.prototype.startFailed = function (text) {};
MergeSquadPage.prototype.firstFrameDrawn = function () {};
/** @type {Promise|undefined} */
MergeSquadPage.prototype.gpuReady;
/**
 * @param {Element} canvas
 * @return {!Array<number>}
 */
MergeSquadPage.prototype.canvasSafeArea = function (canvas) {};
