-- Object 1 is a runtime group in "Level" of two runtime shapes, objects 2 and 3, each a quad.
function Tester.onRun ( )
	local h = application.getCurrentUserScene ( )
	local g = test.object ( 1 )
	local nCount = scene.getObjectCount ( h )
	local m = scene.combineRuntimeObjectsGroup ( h, g )
	test.ok ( m, "merged" )
	test.eq ( scene.getObjectCount ( h ), nCount + 1, "the merged shape joins the scene" )
	test.ok ( object.isEqualTo ( scene.getObjectAt ( h, nCount ), m ), "with the next runtime ID" )
	test.eq ( scene.combineRuntimeObjectsGroup ( h, test.object ( 2 ) ), nil, "a shape is no group" )
	-- Each destroyed sub-object leaves the group now; the last one takes the group away.
	scene.destroyRuntimeObject ( h, test.object ( 2 ) )
	test.ok ( object.isEqualTo ( object.getParent ( test.object ( 3 ) ), g ), "the other stays" )
	scene.destroyRuntimeObject ( h, test.object ( 3 ) )
	test.done ( )
end
