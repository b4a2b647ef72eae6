-- "Grid" is a loaded mesh whose bounds are out of date, drawn by a shape of the user's scene: the test
-- reads that shape's box after this run.
function Tester.onRun ( )
	local m = mesh.getResourceHandle ( "Grid" )
	test.ok ( m, "the loaded mesh" )
	test.run ( {
		test.row ( mesh.updateBoundingVolumes, { test.handle ( 9999 ) } ),
		test.row ( mesh.updateBoundingVolumes, { m } ),
	} )
	test.done ( )
end
