-- velco-lsp in Neovim (0.7 or later), with Neovim's own client. In init.lua:
--
--   require('velco').setup()   -- or setup({ cmd = { '/pfad/velco-lsp' }, warnings = false, compiler = 'velco084' })
--
-- Every buffer of file type velco is attached to one server per project: the
-- folder of the nearest .velco at or above the file, else the file's own
-- folder (never the current folder, which may be a whole home folder).
-- omnifunc is set, so that <C-x><C-o> completes from the server. A file the
-- server reads as part of a program (an INCLUDE file, for example one that
-- go to definition opened) becomes a velco buffer and is attached as well,
-- whatever its extension and first line.
local M = {}

local clients = {}     -- root folder -> client id
local known = {}       -- file name -> true: a file some velco program reads

local function folder_of(file)
  return vim.fn.fnamemodify(file, ':p:h')
end

local function root_of(file)
  local project = vim.fn.findfile('.velco', vim.fn.fnameescape(folder_of(file)) .. ';')
  if project ~= '' then return vim.fn.fnamemodify(project, ':p:h') end
  return folder_of(file)
end

local function uri_file(uri)
  return vim.uri_to_fname(uri)
end

function M.attach(buf, opts)
  opts = opts or M.options or {}
  local name = vim.api.nvim_buf_get_name(buf)
  local root = name ~= '' and root_of(name) or vim.fn.getcwd()
  local id = clients[root]
  if id == nil or vim.lsp.get_client_by_id(id) == nil then
    local publish = vim.lsp.handlers['textDocument/publishDiagnostics']
    id = vim.lsp.start_client({
      name = 'velco-lsp',
      cmd = opts.cmd or { 'velco-lsp' },
      root_dir = root,
      init_options = { warnings = opts.warnings ~= false, compiler = opts.compiler or 'velco' },
      handlers = {
        -- The files of a program are those the server reports on.
        ['textDocument/publishDiagnostics'] = function(err, result, ctx, config)
          if result and result.uri then known[uri_file(result.uri)] = true end
          return publish(err, result, ctx, config)
        end,
      },
    })
    clients[root] = id
  end
  if id then
    vim.lsp.buf_attach_client(buf, id)
    vim.api.nvim_buf_set_option(buf, 'omnifunc', 'v:lua.vim.lsp.omnifunc')
  end
  return id
end

function M.setup(opts)
  M.options = opts or {}
  local group = vim.api.nvim_create_augroup('velco_lsp', { clear = true })
  vim.api.nvim_create_autocmd('FileType', {
    group = group,
    pattern = 'velco',
    callback = function(args) M.attach(args.buf) end,
  })
  -- A file of a program opened later (by go to definition, :edit, ...).
  vim.api.nvim_create_autocmd({ 'BufReadPost', 'BufEnter' }, {
    group = group,
    callback = function(args)
      local name = vim.api.nvim_buf_get_name(args.buf)
      if known[vim.fn.fnamemodify(name, ':p')] and vim.bo[args.buf].filetype ~= 'velco' then
        vim.bo[args.buf].filetype = 'velco'
      end
    end,
  })
end

return M
