// The page's audio context runs only while the program wants sound: a running context has the
// program fill every block of samples, silent or not.
mergeInto(LibraryManager.library, {
  dolvanSoundWanted: function (wanted) {
    // The page's press handler reads this to know whether a press should wake the audio.
    Module['soundWanted'] = !!wanted;
    var audio = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!audio || audio.state === 'closed') return;
    // Before the page's first press the browser refuses to start audio: that press starts it.
    var done = function () {};
    (wanted ? audio.resume() : audio.suspend()).then(done, done);
  },
});
