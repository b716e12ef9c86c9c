#pragma once

/// The one reset point of every static holder of the game, layer by layer, called when a session
/// ends so that the next session in the same process (tests, the editor, a restart) starts as a
/// fresh process would:
///   framework  `Events` (every subscription), `MainLoop` (loops, delays, todo queue),
///              `AnimatorEvent` listeners, `ObjectPool`, `FootPrintPool`, the pooled effects'
///              free lists, `Listener_Changed_boatNum`, `SceneSetting`'s island count, the digit
///              separator of `StrHelper`;
///   config     `ResLoad`'s resources and language source (`Config::data` is replaced whole by
///              the next session's document);
///   data       `Data` (records and last saved texts), `DataHooks`, the cloud save sink;
///   world      `BoatSailingManager`, `WorldHooks`, `WorldStats`;
///   cloud      `Count`, `CloudHooks`, `CloudEndpoint`;
///   boost, ui  `AdService`, `BasePanel`'s counts, `HomeRules`, `Panels`' openers and the panel
///              layer's seams.
/// `GameServices` and `Sound` are owned by the session and go with it. The holders of one scene
/// (`SceneGameObjs`, `ObjectTemplates`, `FocusView`, `Pre_Res`, `Pre_Home`, `Tips`, ...) are weak
/// references that read as none once their scene is gone.
void resetGameStatics();
