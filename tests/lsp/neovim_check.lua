-- Neovim's own LSP client attached to velco-lsp, run headless:
--   nvim --headless -u NONE -i NONE -n -c "luafile neovim_check.lua"
-- with VELCO_LSP (the server), WORK_DIR (an empty folder) and SOURCE_DIR in
-- the environment. Neovim is set up as the package sets it up: the file
-- type detection and the velco module on the runtime path, then
-- require('velco').setup(). Opens a program whose fault lies in its
-- INCLUDE file, reads the diagnostics back, reads a variable's RAM address
-- on hover, jumps from GOSUB ANZEIGE to #ANZEIGE in the INCLUDE file (which
-- is then attached too), renames a variable in both files, formats, and
-- asks for signature help. Ends with status 0 when all holds.
local server = assert(os.getenv('VELCO_LSP'), 'VELCO_LSP not set')
local dir = assert(os.getenv('WORK_DIR'), 'WORK_DIR not set')
local source = assert(os.getenv('SOURCE_DIR'), 'SOURCE_DIR not set')
vim.opt.runtimepath:prepend(source .. '/editors/vim')
vim.opt.runtimepath:prepend(source .. '/editors/neovim')
vim.cmd('filetype on')

local failures = {}
local function check(ok, what)
  if not ok then table.insert(failures, what) end
end
local function finish()
  for _, f in ipairs(failures) do io.stderr:write('FAIL: ' .. f .. '\n') end
  if #failures == 0 then io.stderr:write('neovim check passed\n') end
  vim.cmd(#failures == 0 and 'qall!' or 'cquit! 1')
end

local function write(name, lines)
  vim.fn.mkdir(dir, 'p')
  vim.fn.writefile(lines, dir .. '/' .. name)
end
write('.velco', { 'main = PROG.BAS' })
write('PROG.BAS', {
  'DEFINE URAMBASE $0080',
  'DEFINE ZAEHLER BYTE',
  'INCLUDE "ANZEIGE.INC"',
  'ZAEHLER = 1',
  'GOSUB ANZEIGE',
  'zeige zaehler,2',
  'END',
})
-- Named so that no file type rule of its own knows it.
write('ANZEIGE.INC', {
  "' die Anzeige",
  '#ANZEIGE',
  'PRINT ZAEHLER',
  'IF ZAEHLER THEN',
  'RETURN',
  'DEFINE W BYTE',
  'DEFINE N BYTE',
  'PROCEDURE ZEIGE(W, N)',
  'RETURN',
})

local ok, err = pcall(function()
  require('velco').setup({ cmd = { server } })
  vim.cmd('edit ' .. vim.fn.fnameescape(dir .. '/PROG.BAS'))
  local main = vim.api.nvim_get_current_buf()
  check(vim.bo[main].filetype == 'velco', 'PROG.BAS below .velco is a velco file, got ' .. vim.bo[main].filetype)
  check(vim.bo[main].omnifunc == 'v:lua.vim.lsp.omnifunc', 'omnifunc is the client\'s, got ' .. vim.bo[main].omnifunc)
  vim.wait(5000, function() return next(vim.lsp.buf_get_clients(main)) ~= nil end, 50)
  local client = next(vim.lsp.buf_get_clients(main))
  check(client ~= nil, 'the client starts and attaches')

  -- Diagnostics: the open IF of the INCLUDE file, at its own line.
  local function included_diagnostics()
    local found = {}
    for _, d in ipairs(vim.diagnostic.get()) do
      if vim.api.nvim_buf_get_name(d.bufnr):match('ANZEIGE%.INC$') then table.insert(found, d) end
    end
    return found
  end
  vim.wait(10000, function() return #included_diagnostics() > 0 end, 50)
  local found = included_diagnostics()
  check(#found == 1, 'one diagnostic in ANZEIGE.INC, got ' .. #found)
  if found[1] then
    check(found[1].lnum == 3, 'the diagnostic is on the IF line (0-based 3), got ' .. found[1].lnum)
    check(found[1].message == 'IF ohne END IF', 'the message is velco\'s, got ' .. found[1].message)
    check(found[1].severity == vim.diagnostic.severity.ERROR, 'it is an error')
  end
  check(#vim.diagnostic.get(main) == 0, 'no diagnostic in PROG.BAS')

  -- Hover over ZAEHLER on line 4: its RAM index and address.
  vim.api.nvim_win_set_cursor(0, { 4, 2 })
  local replies = vim.lsp.buf_request_sync(main, 'textDocument/hover', vim.lsp.util.make_position_params(), 10000)
  local text = ''
  for _, reply in pairs(replies or {}) do
    if reply.result and reply.result.contents then text = reply.result.contents.value or '' end
  end
  check(text:find('BYTE ZAEHLER', 1, true) ~= nil, 'hover names the variable, got "' .. text .. '"')
  check(text:find('URAMBASE+0 = $0080', 1, true) ~= nil, 'hover gives the RAM address, got "' .. text .. '"')

  -- Definition: from GOSUB ANZEIGE to #ANZEIGE in the INCLUDE file.
  vim.api.nvim_win_set_cursor(0, { 5, 8 })
  vim.lsp.buf.definition()
  vim.wait(10000, function() return vim.api.nvim_buf_get_name(0):match('ANZEIGE%.INC$') ~= nil end, 50)
  check(vim.api.nvim_buf_get_name(0):match('ANZEIGE%.INC$') ~= nil,
        'the jump lands in ANZEIGE.INC, got ' .. vim.api.nvim_buf_get_name(0))
  local cursor = vim.api.nvim_win_get_cursor(0)
  check(cursor[1] == 2 and cursor[2] == 1, 'the jump lands on ANZEIGE of #ANZEIGE, got ' .. vim.inspect(cursor))
  local included = vim.api.nvim_get_current_buf()
  vim.wait(5000, function() return vim.lsp.buf_get_clients(included)[client] ~= nil end, 50)
  check(vim.bo[included].filetype == 'velco', 'the INCLUDE file opened by the jump is a velco buffer')
  check(vim.lsp.buf_get_clients(included)[client] ~= nil, 'the INCLUDE file is attached to the client')
  vim.cmd('buffer ' .. main)

  local function request(method, params)
    local replies = vim.lsp.buf_request_sync(main, method, params, 10000) or {}
    for _, reply in pairs(replies) do return reply.result, reply.error end
  end
  local function at(line, character)
    return { textDocument = { uri = vim.uri_from_bufnr(main) }, position = { line = line, character = character } }
  end

  -- Signature help in the call of line 6: the second argument.
  local help = request('textDocument/signatureHelp', at(5, 14))
  check(help and help.signatures and help.signatures[1].label == 'ZEIGE(W, N)',
        'signature help names the procedure, got ' .. vim.inspect(help))
  check(help and help.activeParameter == 1, 'the second parameter is active')

  -- Rename ZAEHLER in both files.
  local params = at(1, 8)
  params.newName = 'ZAHL'
  local edit = request('textDocument/rename', params)
  check(edit ~= nil, 'rename answers')
  if edit then vim.lsp.util.apply_workspace_edit(edit, 'utf-16') end
  check(vim.api.nvim_buf_get_lines(main, 1, 2, false)[1] == 'DEFINE ZAHL BYTE', 'the definition is renamed')
  check(vim.api.nvim_buf_get_lines(main, 5, 6, false)[1] == 'zeige ZAHL,2', 'the use in PROG.BAS is renamed')
  check(vim.api.nvim_buf_get_lines(included, 2, 3, false)[1] == 'PRINT ZAHL', 'the use in ANZEIGE.INC is renamed')

  -- Formatting: keywords in upper case, a blank after the comma.
  local edits = request('textDocument/formatting', { textDocument = { uri = vim.uri_from_bufnr(main) },
                                                     options = { tabSize = 2, insertSpaces = true } })
  check(edits ~= nil and #edits > 0, 'formatting gives edits')
  if edits then vim.lsp.util.apply_text_edits(edits, main, 'utf-16') end
  check(vim.api.nvim_buf_get_lines(main, 5, 6, false)[1] == 'zeige ZAHL, 2', 'the line is laid out, got ' ..
        tostring(vim.api.nvim_buf_get_lines(main, 5, 6, false)[1]))

  vim.lsp.stop_client(client)
  vim.wait(5000, function() return vim.lsp.get_client_by_id(client) == nil end, 50)
  -- The server only reads: no .dat or other file appeared.
  local names = vim.fn.readdir(dir)
  table.sort(names)
  check(vim.deep_equal(names, { '.velco', 'ANZEIGE.INC', 'PROG.BAS' }), 'no file written, found ' .. vim.inspect(names))
end)
if not ok then table.insert(failures, 'error: ' .. tostring(err)) end
finish()
