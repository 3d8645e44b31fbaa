-- Each chapter begins with its title ("# Title"), which becomes the page's title; the sections
-- under it ("##") stay second-level headings.
--
-- The guide's Markdown links its chapters as .md files and shows the project's screenshots from
-- docs/screenshots, so that it reads as well in the repository. The HTML pages link each other as
-- .html and show the copies of the pictures that the build puts beside them in resimler/.
function Link(baglanti)
  local ad, parca = baglanti.target:match("^([%w%-]+)%.md(#?.*)$")
  if ad then
    baglanti.target = ad .. ".html" .. parca
  end
  return baglanti
end

function Image(resim)
  local ad = resim.src:match("^%.%./screenshots/([%w%-]+%.png)$")
  if ad then
    resim.src = "resimler/" .. ad
  end
  return resim
end

function Pandoc(belge)
  local ilk = belge.blocks[1]
  if ilk and ilk.t == "Header" and ilk.level == 1 then
    belge.meta.title = pandoc.MetaInlines(ilk.content)
    belge.blocks:remove(1)
  end
  return belge
end
