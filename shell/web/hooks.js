// The program's test hooks as Module functions (see web/README.md).
Module['maastoFrames'] = function () { return Module['_maasto_frames'](); };
Module['maastoFramesDrawn'] = function () { return Module['_maasto_frames_drawn'](); };
Module['maastoDump'] = function (namesJson) {
  return Module['ccall']('maasto_dump', 'string', ['string'], [namesJson]);
};
Module['maastoSet'] = function (name, valueJson) {
  return Module['ccall']('maasto_set', 'string', ['string', 'string'], [name, valueJson]);
};
Module['maastoDumpGui'] = function () { return Module['ccall']('maasto_dump_gui', 'string', [], []); };
