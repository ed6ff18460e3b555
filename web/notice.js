// Notices the page itself gives over the game, in the game's look: a card at the top of the canvas that
// says something the player should know (progress cannot be kept, an update is ready), or a cover over
// the whole page when the game cannot run here now (it is open in another tab). Each notice has an id and
// is shown once per page, however often it is asked for, unless `again` is set.
//   tgNotice.show({id, title, text, button: {label, action}, cover, again})
//   tgNotice.hide(id)
// window.tgNotice.shown lists the ids shown so far (the browser test reads it).
var tgNotice = window.tgNotice = (function() {
  // The game's palette (docs/design/look.md): card, its text, secondary text, primary button and ink.
  var look = {card: '#3A4E80', text: '#FFF4DC', secondary: '#C9D3EA', primary: '#2EC4B6', ink: '#0B1F2A',
              top: '#1F2A44', bottom: '#2E4170'};
  var font = '"TollgroveText", "DejaVu Sans", sans-serif';
  var open = {};
  var shown = [];
  var styled = false;

  function style() {
    if (styled) return;
    styled = true;
    var sheet = document.createElement('style');
    sheet.textContent =
      '.tg-notice { position: fixed; z-index: 10; left: 0; right: 0; margin: 0 auto; box-sizing: border-box;' +
      '  top: calc(env(safe-area-inset-top, 0px) + 12px); width: min(calc(100vw - 24px), 460px);' +
      '  padding: 14px 16px; border-radius: 14px; background: ' + look.card + '; color: ' + look.text + ';' +
      '  font: bold 16px/1.35 ' + font + '; box-shadow: 0 6px 24px rgba(0,0,0,.35);' +
      '  display: flex; gap: 12px; align-items: center; touch-action: manipulation; }' +
      '.tg-notice p { margin: 0; flex: 1; }' +
      '.tg-notice small { display: block; color: ' + look.secondary + '; font-size: 14px; margin-top: 2px; }' +
      '.tg-notice button { font: bold 16px ' + font + '; color: ' + look.ink + '; background: ' + look.primary + ';' +
      '  border: 0; border-radius: 10px; padding: 12px 16px; min-height: 44px; cursor: pointer; }' +
      '.tg-notice.tg-cover { top: 0; bottom: 0; width: auto; border-radius: 0; flex-direction: column;' +
      '  justify-content: center; text-align: center; padding: 24px; font-size: 20px; box-shadow: none;' +
      '  background: linear-gradient(' + look.top + ', ' + look.bottom + '); }' +
      '.tg-notice.tg-cover p { flex: 0; max-width: 420px; }' +
      '.tg-notice.tg-cover small { font-size: 16px; margin-top: 8px; }' +
      '.tg-notice.tg-cover button { font-size: 20px; padding: 14px 28px; }';
    document.head.appendChild(sheet);
  }

  function show(notice) {
    if (open[notice.id] || (!notice.again && shown.indexOf(notice.id) >= 0)) return;
    style();
    var box = document.createElement('div');
    box.className = 'tg-notice' + (notice.cover ? ' tg-cover' : '');
    box.setAttribute('role', notice.cover ? 'alertdialog' : 'status');
    box.setAttribute('aria-live', 'polite');
    box.dataset.notice = notice.id;
    var words = document.createElement('p');
    words.textContent = notice.title;
    if (notice.text) {
      var more = document.createElement('small');
      more.textContent = notice.text;
      words.appendChild(more);
    }
    box.appendChild(words);
    var button = document.createElement('button');
    var action = notice.button && notice.button.action;
    button.textContent = notice.button ? notice.button.label : 'OK';
    button.addEventListener('click', function() {
      hide(notice.id);
      if (action) action();
    });
    box.appendChild(button);
    (document.body || document.documentElement).appendChild(box);
    open[notice.id] = box;
    shown.push(notice.id);
    console.log('info: [Notice] ' + notice.title);
  }

  function hide(id) {
    var box = open[id];
    if (!box) return;
    delete open[id];
    box.remove();
  }

  return {show: show, hide: hide, shown: shown};
})();
