-- Each block makes handles, frees or replaces what they name, then has every function of their kind
-- called with them (stale.check) or, where the item stays until the frame ends, checks that they
-- still answer without fault (stale.live). The test runs one block a game.

-- A document with a root holding an attribute and a child that holds one.
function Tester.fill ( x )
	xml.createFromString ( x, "<a k=\"v\"><b m=\"w\">text</b></a>" )
	local e = xml.getRootElement ( x )
	local c = xml.getElementFirstChild ( e )
	return e, xml.getElementAttributeAt ( e, 0 ), c, xml.getElementAttributeAt ( c, 0 )
end

function Tester.variables ( u )
	-- The variables of a model an object runs, with the model removed.
	local o = test.object ( 1 )
	test.ok ( object.addAIModel ( o, "Tester" ), "the object runs the model" )
	local t = object.getAIVariable ( o, "Tester", "tList" )
	local ht = object.getAIVariable ( o, "Tester", "htHash" )
	local x = object.getAIVariable ( o, "Tester", "xDoc" )
	test.ok ( t and ht and x, "the variables' handles" )
	table.add ( t, 1 )
	hashtable.add ( ht, "k", 1 )
	local e, a, c, ca = Tester.fill ( x )
	test.ok ( e and a and c and ca, "the document's handles" )
	object.removeAIModel ( o, "Tester" )
	stale.check ( t, "table" )
	stale.check ( ht, "hashtable" )
	stale.check ( x, "xml" )
	stale.check ( e, "element" )
	stale.check ( a, "attribute" )
	stale.check ( c, "element" )
	stale.check ( ca, "attribute" )
end

function Tester.assigned ( u )
	-- A document replaced by assigning its variable another.
	local e, a, c, ca = Tester.fill ( this.xDoc ( ) )
	xml.createFromString ( this.xOther ( ), "<z/>" )
	this.xDoc ( this.xOther ( ) )
	stale.check ( e, "element" )
	stale.check ( a, "attribute" )
	stale.check ( c, "element" )
	stale.check ( ca, "attribute" )
end

function Tester.emptied ( u )
	-- Emptied, and loaded again from a text.
	local e, a, c, ca = Tester.fill ( this.xDoc ( ) )
	xml.empty ( this.xDoc ( ) )
	stale.check ( e, "element" )
	stale.check ( ca, "attribute" )
	e, a, c, ca = Tester.fill ( this.xDoc ( ) )
	xml.createFromString ( this.xDoc ( ), "<y/>" )
	stale.check ( c, "element" )
	stale.check ( a, "attribute" )
end

function Tester.removed ( u )
	-- A child and attributes removed, by handle and by index.
	local e, a, c, ca = Tester.fill ( this.xDoc ( ) )
	xml.removeElementChild ( e, c )
	stale.check ( c, "element" )
	stale.check ( ca, "attribute" )
	xml.removeElementAttribute ( e, a )
	stale.check ( a, "attribute" )
	e, a, c, ca = Tester.fill ( this.xDoc ( ) )
	xml.removeElementChildAt ( e, 0 )
	stale.check ( c, "element" )
	xml.removeElementAttributeAt ( e, 0 )
	stale.check ( a, "attribute" )
end

function Tester.hud ( u )
	-- HUD components, alone and with their container, an action and a timer.
	local box = hud.newComponent ( u, hud.kComponentTypeContainer, "box" )
	local inner = hud.newComponent ( u, hud.kComponentTypeLabel, "inner" )
	local alone = hud.newComponent ( u, hud.kComponentTypeLabel, "alone" )
	test.ok ( hud.setComponentContainer ( inner, box ), "the label goes in the box" )
	local act = hud.newAction ( u, "act" )
	local tim = hud.newTimer ( u )
	test.ok ( box and inner and alone and act and tim, "the HUD items" )
	hud.destroyComponent ( alone )
	stale.check ( alone, "component" )
	hud.destroyComponent ( box )
	stale.check ( box, "component" )
	stale.check ( inner, "component" )
	hud.destroyAction ( act )
	stale.check ( act, "action" )
	hud.destroyTimer ( tim )
	stale.check ( tim, "timer" )
end

function Tester.pixelmap ( u )
	-- Pixel maps whose components hold the last reference: the component goes, or its container.
	local pm = hud.newComponent ( u, hud.kComponentTypePixelMap, "pm" )
	local box = hud.newComponent ( u, hud.kComponentTypeContainer, "pmbox" )
	local inner = hud.newComponent ( u, hud.kComponentTypePixelMap, "pminner" )
	test.ok ( hud.setComponentContainer ( inner, box ), "the pixel map goes in the box" )
	hud.setPixelMap ( pm, "Canvas" )
	hud.setPixelMap ( inner, "Canvas2" )
	local p = hud.getPixelMap ( pm )
	local q = hud.getPixelMap ( inner )
	test.ok ( p and q, "the pixel maps' handles" )
	stale.release ( "Canvas" )
	stale.release ( "Canvas2" )
	hud.destroyComponent ( pm )
	stale.check ( p, "pixelmap" )
	hud.destroyComponent ( box )
	stale.check ( q, "pixelmap" )
end

function Tester.mesh ( u )
	-- A runtime mesh replaced by another.
	local m = test.object ( 2 )
	test.ok ( shape.createRuntimeMesh ( m ), "the first runtime mesh" )
	local r = shape.getMesh ( m )
	test.ok ( r, "the mesh's handle" )
	test.ok ( shape.createRuntimeMesh ( m ), "the second runtime mesh" )
	stale.check ( r, "mesh" )
end

function Tester.forced ( u )
	-- Resources the game kept loaded at the script's asking, let go.
	application.forceResourceToStayLoaded ( "Grid", application.kResourceTypeMesh, true )
	application.forceResourceToStayLoaded ( "Canvas4", application.kResourceTypePixelMap, true )
	local m = mesh.getResourceHandle ( "Grid" )
	local p = pixelmap.getResourceHandle ( "Canvas4" )
	test.ok ( m and p, "the resources' handles" )
	stale.release ( "Grid" )
	stale.release ( "Canvas4" )
	application.forceResourceToStayLoaded ( "Grid", application.kResourceTypeMesh, false )
	application.forceResourceToStayLoaded ( "Canvas4", application.kResourceTypePixelMap, false )
	stale.check ( m, "mesh" )
	stale.check ( p, "pixelmap" )
end

function Tester.user ( u )
	-- A user leaving with its HUD tree.
	local other = application.getUser ( 78 )
	test.ok ( other, "the second user" )
	local theirs = hud.newComponent ( other, hud.kComponentTypeContainer, "theirs" )
	local their = hud.newAction ( other, "their" )
	local theirTimer = hud.newTimer ( other )
	local theirMap = hud.newComponent ( other, hud.kComponentTypePixelMap, "theirMap" )
	hud.setPixelMap ( theirMap, "Canvas3" )
	local p = hud.getPixelMap ( theirMap )
	test.ok ( theirs and their and theirTimer and p, "the second user's HUD items" )
	stale.release ( "Canvas3" )
	stale.leave ( )
	stale.check ( other, "user" )
	stale.check ( theirs, "component" )
	stale.check ( their, "action" )
	stale.check ( theirTimer, "timer" )
	stale.check ( theirMap, "component" )
	stale.check ( p, "pixelmap" )
end

function Tester.destroyed ( u )
	-- A runtime object destroyed at once, with its runtime mesh (from the C++ side: a script's
	-- destruction waits for the frame's end).
	local o = test.object ( 3 )
	test.ok ( shape.createRuntimeMesh ( o ), "the object's runtime mesh" )
	local r = shape.getMesh ( o )
	test.ok ( r, "the mesh's handle" )
	stale.destroy ( o )
	stale.check ( o, "object" )
	stale.check ( r, "mesh" )
end

function Tester.keys ( u )
	-- Servers and sessions are named by keys, never freed: a key naming none answers as no handle.
	stale.check ( stale.key ( 9, 12345 ), "server" )
	stale.check ( stale.key ( 10, 12345 ), "session" )
end

function Tester.deferred ( u )
	-- A destroyed runtime object and a replaced scene stay until the frame ends.
	local s = application.getCurrentUserScene ( )
	local gone = test.object ( 3 )
	scene.destroyRuntimeObject ( s, gone )
	stale.live ( gone, "object" )
	test.ok ( application.setCurrentUserScene ( "Other" ), "the scene replaced" )
	stale.live ( s, "scene" )
end

function Tester.onInit ( )
	if ( this.getObject ( ) or gRan ) then return end
	gRan = true
	local u = application.getCurrentUser ( )
	-- The block the test names.
	Tester[test.value ( "block" )] ( u )
	test.done ( )
end
